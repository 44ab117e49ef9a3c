// Reads a WAV dump back through Python's wave module, the independent reader
// the sound tests compare the runtime's dump with.
#pragma once

#include "support/test_env.h"

#include <sstream>
#include <string>
#include <vector>

struct WavReadBack {
  int exit_code = -1;
  std::string output;  // python's whole output, for a failure message
  int channels = 0, width = 0, rate = 0, frames = 0;
  std::vector<int> samples;  // 16-bit samples, channels interleaved
};

inline WavReadBack read_wav_with_python(const std::string& python, const std::string& path) {
  const std::string script =
      "import sys, wave, struct\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
      "d = w.readframes(w.getnframes())\n"
      "print(' '.join(str(v) for v in struct.unpack('<%dh' % (len(d) // 2), d)))\n";
  const ProcessResult result = run_process(python, {"-c", script, path});
  WavReadBack wav;
  wav.exit_code = result.exit_code;
  wav.output = result.output;
  if (result.exit_code != 0) return wav;
  std::istringstream in(result.output);
  in >> wav.channels >> wav.width >> wav.rate >> wav.frames;
  for (int v; in >> v;) wav.samples.push_back(v);
  return wav;
}
