#!/usr/bin/env python3
# Rewrites the link test's list of addresses awaiting translation from what the
# built test program says it should read today (run from the checkout root after a build).
import re, subprocess, sys
out = subprocess.run(['build/tests/translated_tests', '--gtest_filter=UnitLinksTest.AwaitingListOnlyShrinks'],
                     capture_output=True, text=True).stdout
m = re.search(r'the list as it reads today:\n(.*?)\n\n', out, re.S)
if not m:
    print('no list printed (test passes?)'); sys.exit(0)
listing = m.group(1).rstrip() + '\n'
p = 'tests/translated/unit_links_test.cpp'
s = open(p).read()
start = s.index('const AwaitedUnit kAwaitingTranslation[] = {\n') + len('const AwaitedUnit kAwaitingTranslation[] = {\n')
end = s.index('\n};', start)
s = s[:start] + listing.rstrip('\n') + s[end:]
open(p, 'w').write(s)
print(listing.count('0x'), 'addresses awaiting')
