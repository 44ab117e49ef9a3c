// Font generator: rasterises DejaVu Sans with FreeType into the three
// proportional bitmap fonts (54 px bold, 29 px bold, 23 px regular) of
// fonts/bitmap_font.h and writes them as C++ data (fonts/font_data_*.cpp).
//
// Run by hand (tools/fontgen/build.sh), never by the build: the generated
// files are committed, so the build needs no font library.
//
// Every font must meet fixed metrics that the menu layout depends on: the line
// height and baseline, the advances of the space, the digits (all ten alike),
// "M" and the widest glyph, some whole-text widths, and the total bitmap size.
// The generator renders each glyph at a chosen pixel size, rounds its advance,
// forces the fixed ones, then gives each glyph a bitmap one to three pixels
// wider than its advance such that the ink fits and the bitmap sizes add up to
// the required total.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphs = 95;  // printable ASCII 32-126

struct WordWidth {
  const char* text;
  int width;
};

struct FontTarget {
  const char* name;          // font_54 ...
  const char* file_suffix;   // font_data_54.cpp
  const char* face_file;     // DejaVuSans-Bold.ttf ...
  const char* face_name;     // for the header comment
  int height;
  int baseline;
  double pixel_size;         // FreeType em size in pixels
  int total_bytes;           // height x sum of bitmap widths
  int space_advance;
  int digit_advance;
  int m_advance;
  int widest_advance;
  std::vector<WordWidth> words;  // texts whose width is fixed
};

struct Glyph {
  double natural = 0;        // unhinted advance at the pixel size
  int advance = 0;
  int width = 0;             // bitmap width = advance + 1..3
  int ink_left = 0;          // ink extent in columns, relative to the pen
  int ink_right = 0;
  bool forced = false;       // advance fixed by the metrics table
  std::vector<uint8_t> bitmap;
};

[[noreturn]] void fail(const char* message, const char* detail = "") {
  std::fprintf(stderr, "fontgen: %s%s\n", message, detail);
  std::exit(1);
}

int glyph_index(char c) { return static_cast<unsigned char>(c) - 32; }

// Renders glyph g scaled horizontally so that its natural advance becomes its
// integer advance; fills ink extent and the coverage bitmap (built later).
struct Raster {
  int left = 0;
  int top = 0;
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> pixels;
};

Raster render(FT_Face face, int code, double x_scale) {
  FT_Matrix matrix;
  matrix.xx = static_cast<FT_Fixed>(std::lround(x_scale * 65536.0));
  matrix.xy = 0;
  matrix.yx = 0;
  matrix.yy = 0x10000;
  FT_Set_Transform(face, &matrix, nullptr);
  if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0)
    fail("cannot render a glyph");
  const FT_GlyphSlot slot = face->glyph;
  Raster raster;
  raster.left = slot->bitmap_left;
  raster.top = slot->bitmap_top;
  raster.columns = static_cast<int>(slot->bitmap.width);
  raster.rows = static_cast<int>(slot->bitmap.rows);
  raster.pixels.assign(static_cast<size_t>(raster.columns * raster.rows), 0);
  for (int r = 0; r < raster.rows; ++r)
    for (int c = 0; c < raster.columns; ++c)
      raster.pixels[static_cast<size_t>(r * raster.columns + c)] =
          slot->bitmap.buffer[r * slot->bitmap.pitch + c];
  FT_Set_Transform(face, nullptr, nullptr);
  return raster;
}

// Brings the advances of the letters of a fixed-width text to that width,
// one pixel at a time, on the letter whose rounding is furthest off.
void fit_word(std::vector<Glyph>& glyphs, const WordWidth& word) {
  auto width = [&] {
    int sum = 0;
    for (const char* p = word.text; *p; ++p) sum += glyphs[glyph_index(*p)].advance;
    return sum;
  };
  for (int guard = 0; guard < 200 && width() != word.width; ++guard) {
    const int step = width() < word.width ? 1 : -1;
    int best = -1;
    double best_error = 0;
    for (const char* p = word.text; *p; ++p) {
      const int g = glyph_index(*p);
      if (glyphs[g].forced) continue;
      const int count = static_cast<int>(std::count(word.text, word.text + std::char_traits<char>::length(word.text), *p));
      if (count > std::abs(word.width - width())) continue;
      const double error = (glyphs[g].natural - glyphs[g].advance) * step;
      if (best < 0 || error > best_error) {
        best = g;
        best_error = error;
      }
    }
    if (best < 0) fail("cannot fit the width of ", word.text);
    glyphs[best].advance += step;
  }
  if (width() != word.width) fail("cannot fit the width of ", word.text);
  for (const char* p = word.text; *p; ++p) glyphs[glyph_index(*p)].forced = true;
}

std::vector<Glyph> build(const FontTarget& target, const std::string& font_folder) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) fail("cannot start FreeType");
  FT_Face face;
  const std::string path = font_folder + "/" + target.face_file;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) fail("cannot open ", path.c_str());
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(target.pixel_size * 64.0)), 72, 72);

  std::vector<Glyph> glyphs(kGlyphs);
  for (int g = 0; g < kGlyphs; ++g) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(32 + g), FT_LOAD_NO_HINTING) != 0) fail("cannot load a glyph");
    glyphs[g].natural = face->glyph->linearHoriAdvance / 65536.0;
    glyphs[g].advance = static_cast<int>(std::lround(glyphs[g].natural));
  }

  // The fixed advances.
  auto force = [&](char c, int advance) {
    glyphs[glyph_index(c)].advance = advance;
    glyphs[glyph_index(c)].forced = true;
  };
  force(' ', target.space_advance);
  for (char c = '0'; c <= '9'; ++c) force(c, target.digit_advance);
  force('M', target.m_advance);
  for (const WordWidth& word : target.words) fit_word(glyphs, word);
  int widest = 0;
  for (int g = 0; g < kGlyphs; ++g) {
    if (!glyphs[g].forced) glyphs[g].advance = std::min(glyphs[g].advance, target.widest_advance);
    widest = std::max(widest, glyphs[g].advance);
  }
  if (widest != target.widest_advance) fail("no glyph reaches the widest advance");

  // Render each glyph scaled to its advance; the ink must start at or right
  // of the pen, since a bitmap cannot reach left of it.
  std::vector<Raster> rasters(kGlyphs);
  int extra_needed = 0;
  for (int g = 0; g < kGlyphs; ++g) {
    Glyph& glyph = glyphs[g];
    if (g == 0) {  // the space: no ink at all
      glyph.ink_left = glyph.ink_right = 0;
      continue;
    }
    rasters[g] = render(face, 32 + g, glyph.advance / glyph.natural);
    glyph.ink_left = std::max(0, rasters[g].left);
    glyph.ink_right = glyph.ink_left + rasters[g].columns;
    // Ink reaching past advance + 3 is moved left into the left margin.
    const int over = glyph.ink_right - (glyph.advance + 3);
    if (over > 0) {
      const int shift = std::min(over, glyph.ink_left);
      glyph.ink_left -= shift;
      glyph.ink_right -= shift;
    }
    glyph.width = glyph.advance + std::clamp(glyph.ink_right - glyph.advance, 1, 3);
    extra_needed += glyph.width - glyph.advance;
  }
  glyphs[0].width = glyphs[0].advance + 1;
  extra_needed += 1;

  // Widen bitmaps (transparent columns) until the total is met: one column per
  // glyph per pass, in glyph order.
  if (target.total_bytes % target.height != 0) fail("total bitmap size is not a whole number of rows");
  const int target_columns = target.total_bytes / target.height;
  int columns = 0;
  for (const Glyph& glyph : glyphs) columns += glyph.width;
  for (int pass = 0; pass < 3 && columns < target_columns; ++pass)
    for (int g = 0; g < kGlyphs && columns < target_columns; ++g)
      if (glyphs[g].width < glyphs[g].advance + 3) {
        ++glyphs[g].width;
        ++columns;
      }
  if (columns != target_columns) {
    std::fprintf(stderr, "fontgen: %s: %d bitmap columns, %d wanted (minimum extra %d)\n", target.name, columns,
                 target_columns, extra_needed);
    std::exit(1);
  }

  // Place the ink: baseline at row target.baseline, clipped to the glyph box.
  int clipped = 0;
  std::string clipped_glyphs;
  for (int g = 1; g < kGlyphs; ++g) {
    const int clipped_before = clipped;
    Glyph& glyph = glyphs[g];
    const Raster& raster = rasters[g];
    glyph.bitmap.assign(static_cast<size_t>(glyph.width * target.height), 0);
    for (int r = 0; r < raster.rows; ++r)
      for (int c = 0; c < raster.columns; ++c) {
        const uint8_t value = raster.pixels[static_cast<size_t>(r * raster.columns + c)];
        if (value == 0) continue;
        const int row = target.baseline - raster.top + r;
        const int column = glyph.ink_left + c;
        if (row < 0 || row >= target.height || column < 0 || column >= glyph.width) {
          ++clipped;
          continue;
        }
        glyph.bitmap[static_cast<size_t>(row * glyph.width + column)] = value;
      }
    if (clipped != clipped_before) clipped_glyphs += static_cast<char>(32 + g);
  }
  glyphs[0].bitmap.assign(static_cast<size_t>(glyphs[0].width * target.height), 0);

  int changed = 0;
  for (int g = 0; g < kGlyphs; ++g)
    if (glyphs[g].advance != std::lround(glyphs[g].natural)) ++changed;
  std::fprintf(stderr, "fontgen: %s: %s at %.2f px, %d advances differ from the rounded natural ones, %d ink pixels clipped (%s)\n",
               target.name, target.face_name, target.pixel_size, changed, clipped, clipped_glyphs.c_str());
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return glyphs;
}

void write_font(const FontTarget& target, const std::vector<Glyph>& glyphs, const std::string& out_folder) {
  const std::string path = out_folder + "/" + target.file_suffix;
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) fail("cannot write ", path.c_str());
  size_t total = 0;
  for (const Glyph& glyph : glyphs) total += glyph.bitmap.size();
  std::fprintf(file,
               "// %d-pixel font: %s, rasterised with FreeType by tools/fontgen (DejaVu fonts are\n"
               "// free, Bitstream Vera licence). Generated data: edit the generator, not this file.\n"
               "#include \"fonts/bitmap_font.h\"\n\n"
               "namespace {\n\n",
               target.height, target.face_name);
  std::fprintf(file, "const uint8_t kBitmaps[%zu] = {\n", total);
  for (int g = 0; g < kGlyphs; ++g) {
    const Glyph& glyph = glyphs[g];
    std::fprintf(file, "  // '%s%c' advance %d, width %d\n", (g + 32 == '\\' || g + 32 == '\'') ? "\\" : "",
                 static_cast<char>(g + 32), glyph.advance, glyph.width);
    for (int r = 0; r < target.height; ++r) {
      std::fprintf(file, "  ");
      for (int c = 0; c < glyph.width; ++c) std::fprintf(file, "%d,", glyph.bitmap[static_cast<size_t>(r * glyph.width + c)]);
      std::fprintf(file, "\n");
    }
  }
  std::fprintf(file, "};\n\nconst int32_t kOffsets[95] = {");
  int offset = 0;
  for (int g = 0; g < kGlyphs; ++g) {
    std::fprintf(file, "%s%d,", g % 12 == 0 ? "\n  " : " ", offset);
    offset += target.height * glyphs[g].width;
  }
  std::fprintf(file, "\n};\n\nconst uint8_t kWidths[95] = {");
  for (int g = 0; g < kGlyphs; ++g) std::fprintf(file, "%s%d,", g % 16 == 0 ? "\n  " : " ", glyphs[g].width);
  std::fprintf(file, "\n};\n\nconst uint8_t kAdvances[95] = {");
  for (int g = 0; g < kGlyphs; ++g) std::fprintf(file, "%s%d,", g % 16 == 0 ? "\n  " : " ", glyphs[g].advance);
  std::fprintf(file, "\n};\n\n}  // namespace\n\n");
  std::fprintf(file, "const BitmapFont %s = {%d, %d, kBitmaps, kOffsets, kWidths, kAdvances};\n", target.name,
               target.height, target.baseline);
  if (std::fclose(file) != 0) fail("cannot write ", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen FONT_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  const std::vector<FontTarget> targets = {
      {"font_54", "font_data_54.cpp", "DejaVuSans-Bold.ttf", "DejaVu Sans Bold", 54, 43, 46.39, 162972, 17, 32, 46, 51,
       {{"SETTINGS", 259}}},
      {"font_29", "font_data_29.cpp", "DejaVuSans-Bold.ttf", "DejaVu Sans Bold", 29, 23, 24.4, 47792, 9, 17, 24, 27,
       {{"100%", 76}}},
      {"font_23", "font_data_23.cpp", "DejaVuSans.ttf", "DejaVu Sans", 23, 18, 19.6, 28221, 7, 13, 17, 19,
       {{"100%", 58}}},
  };
  for (const FontTarget& target : targets) write_font(target, build(target, argv[1]), argv[2]);
  return 0;
}
