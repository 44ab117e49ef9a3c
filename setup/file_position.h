// 64-bit positions in an open file (an archive or a listed file may pass 2 GB).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

// Seeks to offset from the start; false on failure.
inline bool file_seek(FILE* file, uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// The file's length (the position is left at its end); none on failure.
inline std::optional<uint64_t> file_length(FILE* file) {
#ifdef _WIN32
  if (_fseeki64(file, 0, SEEK_END) != 0) return std::nullopt;
  const long long length = _ftelli64(file);
#else
  if (fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
  const off_t length = ftello(file);
#endif
  if (length < 0) return std::nullopt;
  return static_cast<uint64_t>(length);
}
