// Writes the fuzz targets' starting inputs: small packs and small LE
// executables built like the tests' fixtures.
#include "tests/runtime/loader_fixtures.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The close runs even after a short write, and its result counts too, since buffered bytes may
// only fail to reach the disk there.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds PACK_FOLDER LE_FOLDER\n");
    return 2;
  }
  // Both folders must already exist: fopen creates files, not directories.
  const std::string pack_folder = argv[1], le_folder = argv[2];

  // Executables: the fixture's forms with few data pages, so seeds stay small.
  fixture::LeSpec small;
  small.page_numbers = {2, 3, 1};
  small.data_bytes = 3 * 0x40;
  // Copied after the changes above, so it keeps the small data size while small itself stays as it
  // is.
  fixture::LeSpec one_object_page = small;
  one_object_page.page_count = 2;
  one_object_page.object_pages[0] = 1;
  one_object_page.first_page[1] = 2;
  one_object_page.page_numbers = {1, 2};
  // The second fixup's offset of -2 puts its start two bytes before its page, the LE form for a
  // value straddling a page edge.
  one_object_page.fixups = {fixture::fixup(0x07, 0x10, 0x0004, 2, 0x100), fixture::fixup(0x07, 0x40, -2, 1, 8)};
  const std::vector<uint8_t> le = fixture::make_le(small).bytes;
  bool ok = write_file(le_folder + "/small.exe", le) &&
            write_file(le_folder + "/one-page-objects.exe", fixture::make_le(one_object_page).bytes);

  const std::vector<uint8_t> pack = fixture::make_pack(
      {{"VX9.EXE", std::string(le.begin(), le.begin() + 64)}, {"SFX/A.RAW", "abc"}, {"CMOS.VX9", ""}});
  // Twins share a name, so looking up entry 1 may rightly give index 0. After a failed write the
  // rest are skipped.
  ok = ok && write_file(pack_folder + "/three.pak", pack) &&
       write_file(pack_folder + "/empty.pak", fixture::make_pack({})) &&
       write_file(pack_folder + "/twins.pak", fixture::make_pack({{"A", "1"}, {"A", "2"}}));
  if (!ok) std::fprintf(stderr, "fuzz_seeds: cannot write the seeds\n");
  return ok ? 0 : 1;
}
