/*
 * Turns guest names into host paths and matches DOS wildcards. A path goes through
 * dos_to_host_path first, then dos_path_escapes judges the result, and dos_host_lookup comes last,
 * because the check expects '/' separators and no drive prefix. No state is kept between calls;
 * only the lookup touches the file system.
 */
#include "runtime/dos_paths.h"

#include "platform/platform.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// The cast is needed because toupper is undefined for negative values, which bytes above 7Fh
// become where char is signed.
inline char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

#if !defined(_WIN32)
// Only the case-sensitive hosts' lookup needs it: Windows finds a name in any case.
bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}
#endif

}  // namespace

bool wildcard_match(const char* pattern, const char* name) {
  for (;;) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
      // '*' takes the run up to each later position, the name's end included.
      for (const char* rest = name;; ++rest) {
        if (wildcard_match(pattern + 1, rest)) return true;
        if (*rest == '\0') return false;
      }
    }
    // The name is used up while the pattern still wants a character; a remaining '*' was handled
    // above.
    if (*name == '\0') return false;
    if (*pattern != '?' && upper(*pattern) != upper(*name)) return false;
    ++pattern;
    ++name;
  }
}

void dos_to_host_path(const char* guest, char* out) {
  if (guest[0] != '\0' && guest[1] == ':') guest += 2;
  while (*guest == '\\' || *guest == '/') ++guest;
  size_t n = 0;
  for (; guest[n] != '\0' && n < DOS_HOST_PATH_SIZE - 1; ++n) out[n] = guest[n] == '\\' ? '/' : guest[n];
  out[n] = '\0';
}

bool dos_path_escapes(const char* host) {
  if (std::strchr(host, ':')) return true;
  const char* p = host;
  for (;;) {
    const char* end = std::strchr(p, '/');
    if (!end) end = p + std::strlen(p);
    size_t dots = 0;
    bool only_dots_and_blanks = end > p;
    for (const char* c = p; c < end; ++c) {
      if (*c == '.') ++dots;
      else if (*c != ' ') only_dots_and_blanks = false;
    }
    // ".." and ". ." are refused, while "a..b" passes for its letters and a single "." for having
    // one dot.
    if (only_dots_and_blanks && dots >= 2) return true;
    if (*end == '\0') return false;
    p = end + 1;
  }
}

std::string dos_host_lookup(const std::string& relative) {
#if defined(_WIN32)
  return relative;
#else
  std::string result;
  bool searching = true;  // false once a component does not exist
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string component = relative.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    std::string folder = result.empty() ? "." : result;
    std::string chosen = component;
    if (searching && component != ".") {
      if (platform_path_kind((folder + "/" + component).c_str()) == PATH_MISSING) {
        // Cleared until the listing yields a match. With "DATA" on disk, "data/New.txt" becomes
        // "DATA/New.txt"; once a component matches nothing, the rest is appended unsearched.
        searching = false;
        std::vector<PlatformFolderItem> items;
        platform_list_folder(folder.c_str(), items);
        for (const PlatformFolderItem& item : items) {
          if (equal_ignoring_case(item.name, component)) {
            chosen = item.name;
            searching = true;
            break;
          }
        }
      }
    }
    result = result.empty() ? chosen : result + "/" + chosen;
  }
  return result;
#endif
}

bool dos_is_console_name(const char* host) {
  const char* last = std::strrchr(host, '/');
  last = last ? last + 1 : host;
  // Counts up to the first dot: "con.txt" gives 3 and matches, "CONFIG" gives 6 and does not.
  size_t length = std::strcspn(last, ".");
  return length == 3 && upper(last[0]) == 'C' && upper(last[1]) == 'O' && upper(last[2]) == 'N';
}
