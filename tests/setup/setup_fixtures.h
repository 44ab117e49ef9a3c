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
};
ZipPart stored_part(const std::string& name, const std::string& data);
ZipPart deflated_part(const std::string& name, const std::string& data);

// Positions of the parts of a built archive, for damaging it.
struct ZipLayout {
  std::string bytes;
  std::vector<size_t> local_headers;
  std::vector<size_t> central_records;
  size_t end_record = 0;
};
ZipLayout build_zip(const std::vector<ZipPart>& parts, const std::string& comment = "");

void poke16(std::string& bytes, size_t at, uint16_t value);
void poke32(std::string& bytes, size_t at, uint32_t value);
uint32_t peek32(const std::string& bytes, size_t at);

// Sorted "name size" lines of a listing.
std::vector<std::string> listing_of(const SourceSet& set);
