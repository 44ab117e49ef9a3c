#include "support/made_up_copy.h"
#include "support/sb16_dma_tables.h"

#include "platform/platform.h"
#include "support/test_env.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace made_up {

namespace {

constexpr uint32_t kExeSize = 1157222;
constexpr uint32_t kPageSize = 0x1000;
constexpr uint32_t kObjectBase[2] = {0x00400000, 0x00500000};
// Object 1 (code) reaches past the last translated routine, object 2 (data)
// past the initial stack pointer.
constexpr uint32_t kObjectPages[2] = {0x3C, 0x5E};
constexpr uint32_t kObjectSize[2] = {0x3C000, 0x5D140};
constexpr uint32_t kStubOffset = 0x60000;  // the extender image fills the file before the stub

// The bytes behind the entry jump, which start-up skips and nothing else
// reads (0042CCFAh-0042CD6Bh), hold the file names, the texts of the fatal
// messages for a file that cannot be opened or read whole, and the run-time
// library's table of handle modes.
constexpr uint32_t kSettingsName = 0x0042CCFA;     // "CMOS.VX9"
constexpr uint32_t kInputDriverName = 0x0042CD03;  // "RM.DRV"
constexpr uint32_t kPictureName = 0x0042CD0A;      // "GRAPHICS\\OPENING.GRA"
constexpr uint32_t kOpenFailedText = 0x0042CD1F;   // OPEN_FAILED_MESSAGE
constexpr uint32_t kShortFileText = 0x0042CD2F;    // SHORT_FILE_MESSAGE
constexpr uint32_t kHandleModes = 0x0042CD3C;
constexpr uint32_t kHandleCount = 12;  // up to 0042CD6Bh
constexpr uint32_t kFirstPictureBank = 0x39;
constexpr char kPictureFile[] = "GRAPHICS\\OPENING.GRA";
constexpr char kDigitalDriverMagic[] = "DIG3DRV";  // seven characters

void put16(std::string& b, size_t at, uint32_t v) {
  b.at(at) = static_cast<char>(v);
  b.at(at + 1) = static_cast<char>(v >> 8);
}
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<char>(v >> (8 * i));
}
std::string dword(uint32_t v) {
  std::string b(4, '\0');
  put32(b, 0, v);
  return b;
}
std::string text(const char* s) { return std::string(s, std::strlen(s) + 1); }

Plant bytes(const char* name, uint32_t address, std::string value) {
  Plant p;
  p.name = name;
  p.address = address;
  p.bytes = std::move(value);
  return p;
}
Plant pointer(const char* name, uint32_t address, uint32_t target) {
  Plant p;
  p.name = name;
  p.address = address;
  p.pointer = true;
  p.target = target;
  return p;
}

// A file record's name, size and flags (loading fills in the rest): two
// plants of one name.
void file_record(std::vector<Plant>& plants, const char* name, uint32_t record, uint32_t name_address,
                 uint32_t size, uint8_t flags) {
  plants.push_back(pointer(name, record, name_address));
  plants.push_back(bytes(name, record + 4, dword(size) + std::string(1, static_cast<char>(flags))));
}

// The mixer's table of build-buffer conversion routines (128 dwords at
// 00436FBCh in the code object): the mode and the routine that serves it.
struct ConversionRoutine {
  uint8_t mode;
  uint32_t entry;
};
constexpr ConversionRoutine kConversionRoutines[] = {
    {0x00, 0x004373BC}, {0x01, 0x004373CD}, {0x10, 0x004373D9}, {0x11, 0x004373F8}, {0x12, 0x0043740C},
    {0x13, 0x0043742B}, {0x18, 0x0043743F}, {0x19, 0x0043745C}, {0x1A, 0x0043746E}, {0x1B, 0x0043748B},
    {0x20, 0x0043749D}, {0x21, 0x004374B1}, {0x24, 0x004374C0}, {0x25, 0x004374D6}, {0x30, 0x004374E7},
    {0x31, 0x00437508}, {0x32, 0x0043751E}, {0x33, 0x0043753F}, {0x34, 0x00437555}, {0x35, 0x0043757A},
    {0x36, 0x00437594}, {0x37, 0x004375B9}, {0x38, 0x004375D3}, {0x39, 0x004375F6}, {0x3A, 0x0043760E},
    {0x3B, 0x00437631}, {0x3C, 0x00437649}, {0x3D, 0x00437670}, {0x3E, 0x0043768C}, {0x3F, 0x004376B3},
    {0x40, 0x004376CF}, {0x41, 0x004376FC}, {0x50, 0x00437724}, {0x51, 0x0043777D}, {0x52, 0x004377CB},
    {0x53, 0x00437824}, {0x58, 0x00437872}, {0x59, 0x004378C9}, {0x5A, 0x00437915}, {0x5B, 0x0043796C},
    {0x60, 0x004379B8}, {0x61, 0x004379E8}, {0x64, 0x00437A13}, {0x65, 0x00437A45}, {0x70, 0x00437A72},
    {0x71, 0x00437ACD}, {0x72, 0x00437B1D}, {0x73, 0x00437B78}, {0x74, 0x00437BC8}, {0x75, 0x00437C27},
    {0x76, 0x00437C7B}, {0x77, 0x00437CDA}, {0x78, 0x00437D2E}, {0x79, 0x00437D8B}, {0x7A, 0x00437DDD},
    {0x7B, 0x00437E3A}, {0x7C, 0x00437E8C}, {0x7D, 0x00437EED}, {0x7E, 0x00437F43}, {0x7F, 0x00437FA4},
};

}  // namespace

std::vector<Plant> startup_plants() {
  std::vector<Plant> plants;
  // Run-time library: the exit hooks are bare returns; the heap may grow.
  plants.push_back(pointer("exit hook 0", 0x005446B0, 0x0042CAC2));
  plants.push_back(pointer("exit hook 1", 0x005446B4, 0x0042CAC2));
  plants.push_back(pointer("exit hook 2", 0x005446B8, 0x0042CAC2));
  plants.push_back(bytes("heap may grow", 0x0054553C, dword(1)));
  plants.push_back(bytes("handle count", 0x00545404, dword(kHandleCount)));
  plants.push_back(pointer("handle mode table", 0x00545458, kHandleModes));
  // The system layer's memory hooks: the library's allocation and release.
  plants.push_back(pointer("alloc hook", 0x00524850, 0x0042CC14));
  plants.push_back(pointer("free hook", 0x00524854, 0x0042CFCF));
  // File names and the records that name them.
  plants.push_back(bytes("settings file name", kSettingsName, text("CMOS.VX9")));
  plants.push_back(bytes("input driver file name", kInputDriverName, text("RM.DRV")));
  plants.push_back(bytes("picture file name", kPictureName, text(kPictureFile)));
  file_record(plants, "settings file record", 0x00508FD9, kSettingsName, 0x17C, 0);
  plants.push_back(pointer("settings file record", 0x00508FD9 + 0x10, 0x00524858));  // the block
  file_record(plants, "input driver record", 0x005247D8, kInputDriverName, 1688, 0);
  // Fatal exits of the system layer print through the third static stream
  // (unbuffered output to DOS handle 2); code 1 is a file that cannot be
  // opened, code 2 one that is shorter than its record says.
  plants.push_back(bytes("open failure message", kOpenFailedText, text(OPEN_FAILED_MESSAGE)));
  plants.push_back(pointer("fatal message 1", 0x00524814 + 4 * 1, kOpenFailedText));
  plants.push_back(bytes("short file message", kShortFileText, text(SHORT_FILE_MESSAGE)));
  plants.push_back(pointer("fatal message 2", 0x00524814 + 4 * 2, kShortFileText));
  {
    std::string stream(26, '\0');
    put32(stream, 0x0C, 0x0002 | 0x0400);
    put32(stream, 0x10, 2);
    plants.push_back(bytes("message stream", 0x005444D0, stream));
  }
  // Sound library: driver magic, configuration file name and reader texts.
  plants.push_back(bytes("digital driver magic", 0x00523B48, text(kDigitalDriverMagic)));
  plants.push_back(bytes("sound configuration file name", 0x00523CC8, text("DIG.INI")));
  plants.push_back(bytes("configuration open mode", 0x00523ABD, text("rb")));
  plants.push_back(bytes("configuration keys", 0x00523AC0,
                         std::string("DRIVER\0DEVICE\0IO_ADDR\0IRQ\0DMA_8_BIT\0DMA_16_BIT\0", 47)));
  plants.push_back(bytes("digit table", 0x00523AAC, "0123456789ABCDEF"));
  {
    std::string classes(256, '\0');
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[(static_cast<uint8_t>(c) + 1) % 256] = 0x02;
    plants.push_back(bytes("character classes", 0x00524090, classes));
  }
  // The sound library's build-buffer conversions, needed once a driver is in.
  for (const ConversionRoutine& r : kConversionRoutines)
    plants.push_back(pointer("conversion routine table", 0x00436FBC + 4 * r.mode, r.entry));
  // The picture decoder's masks, (1 << size) - 1 for sizes 0 to 12.
  {
    std::string masks;
    for (uint32_t size = 0; size <= 12; ++size) masks += dword((1u << size) - 1);
    plants.push_back(bytes("LZW bit masks", 0x005241C8, masks));
  }
  // The first opening picture's bank, loaded into the main pool on first use.
  file_record(plants, "first picture bank record", 0x00524208 + 24 * kFirstPictureBank, kPictureName,
              static_cast<uint32_t>(make_picture_bank(first_picture()).size()), 0x10);
  return plants;
}

std::string make_executable(const std::vector<Plant>& plants) {
  const uint32_t page_count = kObjectPages[0] + kObjectPages[1];
  const uint32_t data_bytes = page_count * kPageSize;
  const uint32_t data = kExeSize - data_bytes;  // the pages end the file
  const uint32_t le = kStubOffset + 0x80;
  const uint32_t object_table = le + 0xC4;
  const uint32_t page_table = object_table + 2 * 24;
  const uint32_t fixup_pages = page_table + 4 * page_count;
  const uint32_t fixup_records = fixup_pages + 4 * (page_count + 1);

  std::string exe(kExeSize, '\0');
  exe[0] = 'M', exe[1] = 'Z';
  put32(exe, 0x3C, 0x40);  // the extender's own header leads nowhere
  exe[kStubOffset] = 'M', exe[kStubOffset + 1] = 'Z';
  put32(exe, kStubOffset + 0x3C, le - kStubOffset);

  exe[le] = 'L', exe[le + 1] = 'E';
  put16(exe, le + 0x08, 2);
  put16(exe, le + 0x0A, 1);
  put32(exe, le + 0x14, page_count);
  put32(exe, le + 0x18, 1);        // entry object
  put32(exe, le + 0x1C, 0x2CCF8);  // entry 0042CCF8h
  put32(exe, le + 0x20, 2);        // stack object
  put32(exe, le + 0x24, 0x5D140);  // initial ESP 0055D140h
  put32(exe, le + 0x28, kPageSize);
  put32(exe, le + 0x2C, kPageSize);
  put32(exe, le + 0x40, object_table - le);
  put32(exe, le + 0x44, 2);
  put32(exe, le + 0x48, page_table - le);
  put32(exe, le + 0x68, fixup_pages - le);
  put32(exe, le + 0x6C, fixup_records - le);
  put32(exe, le + 0x80, data - kStubOffset);
  put32(exe, object_table + 0x00, kObjectSize[0]);
  put32(exe, object_table + 0x04, kObjectBase[0]);
  put32(exe, object_table + 0x0C, 1);
  put32(exe, object_table + 0x10, kObjectPages[0]);
  put32(exe, object_table + 24 + 0x00, kObjectSize[1]);
  put32(exe, object_table + 24 + 0x04, kObjectBase[1]);
  put32(exe, object_table + 24 + 0x0C, 1 + kObjectPages[0]);
  put32(exe, object_table + 24 + 0x10, kObjectPages[1]);
  for (uint32_t k = 0; k < page_count; ++k) {
    const uint32_t n = k + 1;
    exe[page_table + 4 * k] = static_cast<char>(n >> 16);
    exe[page_table + 4 * k + 1] = static_cast<char>(n >> 8);
    exe[page_table + 4 * k + 2] = static_cast<char>(n);
  }

  // The file offset of a guest address, and the 1-based page that holds it.
  auto locate = [&](uint32_t address, uint32_t* page, uint32_t* offset_in_page) {
    for (int o = 0; o < 2; ++o) {
      const uint32_t size = kObjectSize[o];
      if (address >= kObjectBase[o] && address < kObjectBase[o] + size) {
        const uint32_t index = (address - kObjectBase[o]) / kPageSize + (o == 0 ? 0 : kObjectPages[0]);
        *page = index + 1;
        *offset_in_page = (address - kObjectBase[o]) % kPageSize;
        return data + index * kPageSize + *offset_in_page;
      }
    }
    throw std::runtime_error("planted address outside both objects");
  };

  std::map<uint32_t, std::string> fixups;  // by page
  for (const Plant& p : plants) {
    uint32_t page = 0, in_page = 0;
    const uint32_t at = locate(p.address, &page, &in_page);
    if (!p.pointer) {
      std::memcpy(&exe[at], p.bytes.data(), p.bytes.size());
      continue;
    }
    const int object = p.target >= kObjectBase[1] ? 2 : 1;
    const uint32_t target_offset = p.target - kObjectBase[object - 1];
    std::string record;
    record += static_cast<char>(0x07);  // 32-bit offset
    record += static_cast<char>(0x10);  // 8-bit object number, 32-bit target offset
    record += static_cast<char>(in_page);
    record += static_cast<char>(in_page >> 8);
    record += static_cast<char>(object);
    record += dword(target_offset);
    fixups[page] += record;
    if (in_page + 4 > kPageSize) {  // the tail on the next page, as a linker writes it
      std::string tail = record;
      put16(tail, 2, static_cast<uint16_t>(static_cast<int16_t>(in_page - kPageSize)));
      fixups[page + 1] += tail;
    }
  }
  uint32_t at = 0;
  for (uint32_t p = 1; p <= page_count + 1; ++p) {
    put32(exe, fixup_pages + 4 * (p - 1), at);
    auto found = fixups.find(p);
    if (found != fixups.end() && p <= page_count) {
      if (fixup_records + at + found->second.size() > data) throw std::runtime_error("fixup table too long");
      std::memcpy(&exe[fixup_records + at], found->second.data(), found->second.size());
      at += static_cast<uint32_t>(found->second.size());
    }
  }
  return exe;
}

std::string make_input_driver() {
  std::string drv(1688, '\0');
  // Entry jumps to the request and keyboard routines, two bare returns.
  const uint8_t entries[8] = {0xE9, 0x60, 0x05, 0xE9, 0x6C, 0x02, 0xCF, 0xCF};
  std::memcpy(&drv[0], entries, sizeof entries);
  // Code bytes: a filler that differs from the data (the program runs its
  // translation; the bytes only have to be the user's own).
  for (uint32_t k = 0xD4; k < 0x49F; ++k) drv[k] = static_cast<char>(0x90 + (k % 7));
  for (uint32_t k = 0x4BF; k < 0x691; ++k) drv[k] = static_cast<char>(0x90 + (k % 5));
  // Reader tables by mode 0, 2, 4, 6 and the joystick masks.
  const uint16_t readers_p1[4] = {0x04BF, 0x04E5, 0x0511, 0x053D};
  const uint16_t readers_p2[4] = {0x04D2, 0x04FB, 0x0527, 0x0550};
  const uint16_t masks_p1[4] = {0x0000, 0x0003, 0x0003, 0x0003};
  const uint16_t masks_p2[4] = {0x0000, 0x0003, 0x000C, 0x000C};
  for (int m = 0; m < 4; ++m) {
    put16(drv, 0x49F + 2 * m, readers_p1[m]);
    put16(drv, 0x4A7 + 2 * m, readers_p2[m]);
    put16(drv, 0x4AF + 2 * m, masks_p1[m]);
    put16(drv, 0x4B7 + 2 * m, masks_p2[m]);
  }
  put16(drv, 0xC8, 0xFFFF);  // the Alt key counters start released
  put16(drv, 0xCA, 0xFFFF);
  put16(drv, 0xCC, 0xFFFF);
  return drv;
}

std::string make_sound_driver() {
  std::string dig(2812, '\0');
  std::memcpy(&dig[0], kDigitalDriverMagic, 7);
  dig[7] = 0x1A;
  put16(dig, 0x34, 0x016A);  // API entry
  const char description[] = "Creative Labs Sound Blaster 16";
  std::memcpy(&dig[0xBA], description, sizeof description);
  // Function routines 300h-306h and 400h-405h.
  const uint16_t routines[13] = {0x01A0, 0x01B0, 0x01C0, 0x01D0, 0x01E0, 0x01F0, 0x0200,
                                 0x0380, 0x03A0, 0x03C0, 0x03E0, 0x03F0, 0x0400};
  for (int k = 0; k < 7; ++k) put16(dig, 0x10A + 2 * k, routines[k]);
  for (int k = 0; k < 6; ++k) put16(dig, 0x118 + 2 * k, routines[7 + k]);
  // The standard ports of both DMA controllers.
  std::memcpy(&dig[SB16_DMA_TABLES_AT], SB16_DMA_TABLES, sizeof SB16_DMA_TABLES);
  // Code bytes: filler, as for the input driver.
  for (uint32_t k = 0x16A; k < 0x40C; ++k) dig[k] = static_cast<char>(0x90 + (k % 11));
  for (uint32_t k = 0x57A; k < 0xAFC; ++k) dig[k] = static_cast<char>(0x90 + (k % 13));
  // The output description that function 301h hands to the library: all
  // four formats, three rates each, the half-buffer limits.
  for (int f = 0; f < 4; ++f) {
    dig[0x40C + f] = 1;
    const uint32_t at = 0x40C + 16 + 14 * f;
    put16(dig, at + 0, 11025);
    put16(dig, at + 2, 22050);
    put16(dig, at + 4, 44100);
    put16(dig, at + 6, 64);     // smallest half
    put16(dig, at + 8, 16384);  // largest half
  }
  std::memcpy(&dig[0x506], "BLASTER", 8);
  // Default I/O configurations: ports 220h and 240h, every other word FFFFh.
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 24; k += 2) put16(dig, 0x50E + 24 * c + k, 0xFFFF);
    put16(dig, 0x50E + 24 * c, c == 0 ? 0x220 : 0x240);
  }
  const uint8_t commands[16] = {0xC6, 0xB6, 0xC6, 0xB6, 0x00, 0x10, 0x20, 0x30,
                                0xD0, 0xD5, 0xD0, 0xD5, 0xD4, 0xD6, 0xD4, 0xD6};
  std::memcpy(&dig[0x53E], commands, sizeof commands);
  for (int k = 0; k < 4; ++k) dig[0x54E + k] = static_cast<char>(0x80);
  return dig;
}

std::string make_settings_file() {
  // All counters, options and scores 0: the checksum of 378 zero bytes is 0.
  return std::string(0x17C, '\0');
}

Picture first_picture() {
  Picture p;
  constexpr int kColours = 200;
  p.indexes.resize(320 * 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      int v = ((x / 8) + (y / 10) * 7) % kColours;        // tiles
      if (x == y || x == 319 - y) v = (x * 3) % kColours;  // two diagonals
      if (y < 2 || y > 197 || x < 2 || x > 317) v = 199;   // a frame
      p.indexes[y * 320 + x] = static_cast<uint8_t>(v);
    }
  }
  // 15-bit colours (red 14-10, green 9-5, blue 4-0), kept for the palette record.
  p.palette.resize(2 * kColours);
  for (int i = 0; i < kColours; ++i) {
    const uint16_t colour = static_cast<uint16_t>(((i * 5) % 32) << 10 | ((i * 11 + 3) % 32) << 5 | ((31 - i) & 31));
    p.palette[2 * i] = static_cast<uint8_t>(colour);
    p.palette[2 * i + 1] = static_cast<uint8_t>(colour >> 8);
  }
  return p;
}

namespace {

// GIF-style LZW with minimum code size 8 and 9-bit codes: a clear code is
// sent before the dictionary grows far enough for 10-bit codes.
std::string lzw_encode(const std::vector<uint8_t>& pixels) {
  constexpr uint32_t kClear = 256, kEnd = 257;
  std::string packed;
  uint32_t bit_buffer = 0, bit_count = 0;
  auto emit = [&](uint32_t code) {
    bit_buffer |= code << bit_count;
    bit_count += 9;
    while (bit_count >= 8) {
      packed += static_cast<char>(bit_buffer & 0xFF);
      bit_buffer >>= 8;
      bit_count -= 8;
    }
  };
  std::map<std::pair<uint32_t, uint8_t>, uint32_t> dictionary;
  uint32_t next = 258, emitted = 0;
  emit(kClear);
  size_t i = 0;
  while (i < pixels.size()) {
    uint32_t code = pixels[i++];
    while (i < pixels.size()) {
      auto found = dictionary.find({code, pixels[i]});
      if (found == dictionary.end()) break;
      code = found->second;
      ++i;
    }
    emit(code);
    ++emitted;
    if (emitted >= 250) {  // well before the decoder would widen its codes
      emit(kClear);
      dictionary.clear();
      next = 258;
      emitted = 0;
    } else if (i < pixels.size()) {
      dictionary[{code, pixels[i]}] = next++;
    }
  }
  emit(kEnd);
  if (bit_count > 0) packed += static_cast<char>(bit_buffer & 0xFF);

  std::string stream(1, static_cast<char>(8));  // minimum code size
  for (size_t at = 0; at < packed.size(); at += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - at);
    stream += static_cast<char>(n);
    stream += packed.substr(at, n);
  }
  stream += '\0';  // block terminator
  return stream;
}

}  // namespace

std::string make_picture_bank(const Picture& picture) {
  std::string bank;
  const uint16_t colours = static_cast<uint16_t>(picture.palette.size() / 2);
  bank += '\x01', bank += '\x00';  // one palette
  bank += static_cast<char>(colours), bank += static_cast<char>(colours >> 8);
  bank.append(reinterpret_cast<const char*>(picture.palette.data()), picture.palette.size());
  bank += static_cast<char>(320 & 0xFF), bank += static_cast<char>(320 >> 8);  // width
  bank += '\x00', bank += '\x00';                                               // skipped word
  bank += lzw_encode(picture.indexes);
  return bank;
}

void write_game_folder(const std::string& folder, const CopyOptions& options) {
  std::vector<Plant> plants;
  for (const Plant& p : startup_plants())
    if (std::find(options.leave_out.begin(), options.leave_out.end(), p.name) == options.leave_out.end())
      plants.push_back(p);
  write_binary_file(folder + "/VX9.EXE", make_executable(plants));
  write_binary_file(folder + "/RM.DRV", make_input_driver());
  write_binary_file(folder + "/SB16.DIG", make_sound_driver());
  write_binary_file(folder + "/CMOS.VX9", make_settings_file());
  write_binary_file(folder + "/SAMPLES.DAT", std::string(16, '\0'));
  write_binary_file(folder + "/LEGAL.GRA", std::string(16, '\0'));
  platform_create_folder((folder + "/GRAPHICS").c_str());
  platform_create_folder((folder + "/SFX").c_str());
  write_binary_file(folder + "/GRAPHICS/OPENING.GRA", options.picture_bank_override.empty()
                                                          ? make_picture_bank(first_picture())
                                                          : options.picture_bank_override);
  write_binary_file(folder + "/SFX/SILENCE.RAW", std::string(16, '\x80'));
}

}  // namespace made_up
