// A PNG file written directly: signature, IHDR, one IDAT of the zlib stream
// of the filtered rows, IEND; each chunk with its CRC-32.
#include "setup/icon_png.h"

#include "runtime/video.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

void put_u32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Length, type, data, then the CRC-32 of type and data.
void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  put_u32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                           static_cast<uInt>(body.size()))));
}

}  // namespace

std::string game_icon_png() {
  const uint8_t* pixels = window_icon_pixels();
  // Every row: filter type 0 (none), then its red, green, blue, alpha bytes.
  std::string rows;
  rows.reserve(static_cast<size_t>(ICON_SIZE) * (1 + ICON_SIZE * 4));
  for (int y = 0; y < ICON_SIZE; ++y) {
    rows += '\0';
    rows.append(reinterpret_cast<const char*>(pixels + y * ICON_SIZE * 4), ICON_SIZE * 4);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<Bytef> packed(packed_size);
  if (compress2(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(rows.data()),
                static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
    return std::string();

  std::string header;
  put_u32(header, ICON_SIZE);
  put_u32(header, ICON_SIZE);
  header += '\x08';  // bit depth
  header += '\x06';  // colour type: RGBA
  header += '\0';    // compression: deflate
  header += '\0';    // filter method 0
  header += '\0';    // not interlaced

  std::string png("\x89PNG\r\n\x1A\n", 8);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packed_size));
  put_chunk(png, "IEND", std::string());
  return png;
}
