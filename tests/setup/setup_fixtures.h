// Fixtures shared by the setup program's tests: game copies on disk, zip
// archives made byte by byte, and Python's zipfile as an outside opinion.
#pragma once

#include "setup/source_scan.h"

#include <cstdint>
#include <string>
#include <vector>

// A stand-in for the release VX9.EXE: 1,157,222 bytes, an MZ stub and an LE
// header with the release's two objects, entry point and stack. variant
// changes the filler (a different build of the same size); le_ok false
// breaks the LE header.
std::string make_release_exe(uint32_t variant = 0, bool le_ok = true);

// Writes bytes to path, creating its folders.
void put_file(const std::string& path, const std::string& bytes);

// A complete game folder under root (root + "/" + folder when folder is not
// empty): VX9.EXE, the required files, GRAPHICS with `graphics` files and SFX
// with `sounds` files.
void make_game_folder(const std::string& root, const std::string& exe, int graphics = 2, int sounds = 1);

// The python3 program, searched on PATH; empty when there is none.
std::string python3_path();

// Runs a Python script (no shell); returns its output, failing the test on an error exit.
std::string run_python(const std::string& script, const std::vector<std::string>& arguments);

// One entry of a zip made byte by byte.
struct ZipPart {
  std::string name;
  std::string payload;     // bytes as stored in the archive
  uint16_t method = 0;     // 0 stored, 8 deflated
  uint32_t size = 0;       // recorded uncompressed size
  uint32_t crc = 0;        // recorded CRC-32 of the uncompressed bytes
};
ZipPart stored_part(const std::string& name, const std::string& data);
ZipPart deflated_part(const std::string& name, const std::string& data);

// Positions of the parts of a built archive, for damaging it. Local headers
// carry the sizes and CRC (no data descriptors).
struct ZipLayout {
  std::string bytes;
  std::vector<std::string> names;
  std::vector<size_t> local_headers;
  std::vector<size_t> central_records;
  size_t end_record = 0;
  // The part of that name (failing the test when there is none).
  size_t index_of(const std::string& name) const;
  // Where a part's bytes as stored begin.
  size_t data_of(size_t index) const { return local_headers[index] + 30 + names[index].size(); }
};
ZipLayout build_zip(const std::vector<ZipPart>& parts, const std::string& comment = "");

// A complete copy of the game as a zip made byte by byte, inside the folder
// "Zarnok/": the required files, GRAPHICS/A.GRA and GRAPHICS/B.GRA, SFX/S.RAW;
// SAMPLES.DAT and GRAPHICS/B.GRA deflated, the others stored; extra parts
// follow them.
ZipLayout build_game_zip(const std::string& exe, const std::vector<ZipPart>& extra = {});

// Overwrites bytes of an existing file in place (an open handle to it sees the change).
void patch_file(const std::string& path, size_t at, const std::string& bytes);

void poke16(std::string& bytes, size_t at, uint16_t value);
void poke32(std::string& bytes, size_t at, uint32_t value);
uint32_t peek32(const std::string& bytes, size_t at);

// Sorted "name size" lines of a listing.
std::vector<std::string> listing_of(const SourceSet& set);
