/*
 * Reads the translated sources as plain text and the entry table as tab-separated rows, so that
 * tests can compare the addresses found in each. On the source side, regular expressions pull
 * hexadecimal addresses out of the text. case_labels scans the raw text, while marked_case_labels
 * and code_address_constants first pass it through split_comments, which keeps code and comment
 * text apart line by line. On the table side, read_rows parses every row once for each function
 * that caches it, and those functions then filter by unit.
 */
#include "tests/translated/entry_set.h"

#include "platform/platform.h"
#include "support/test_env.h"

#include <algorithm>
#include <regex>
#include <sstream>

std::string unit_source(const std::string& path) {
  return read_text_file(std::string(VX9_SOURCE_DIR) + "/" + path);
}

// Scans the raw text, so a label inside a comment is returned too. The pattern wants exactly eight
// lower-case hex digits: "case 0x00418c56:" gives 00418C56h, while upper-case digits do not match.
std::vector<uint32_t> case_labels(const std::string& source) {
  static const std::regex label("case 0x([0-9a-f]{8}):");
  std::vector<uint32_t> cases;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), label); it != std::sregex_iterator(); ++it)
    cases.push_back(static_cast<uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
  return cases;
}

namespace {

std::vector<EntryRow> read_rows() {
  std::istringstream text(read_text_file(std::string(VX9_TEST_DATA_DIR) + "/entries.tsv"));
  std::vector<EntryRow> rows;
  std::string line;
  std::getline(text, line);  // header
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    EntryRow row;
    std::string address;
    std::getline(fields, row.unit, '\t');
    std::getline(fields, address, '\t');
    std::getline(fields, row.routine, '\t');
    std::getline(fields, row.parts, '\t');
    // stoul throws when the address field is empty or does not start as a hex number, so a blank
    // line in the table ends the read with an exception.
    row.address = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::vector<EntryRow> listed_entry_rows(const std::string& unit, const std::set<std::string>& built) {
  // Parsed on the first call and kept for the whole run; later changes to the table are not seen.
  static const std::vector<EntryRow> all = read_rows();
  std::vector<EntryRow> rows;
  for (const EntryRow& row : all) {
    if (row.unit != unit) continue;
    std::istringstream parts(row.parts);
    std::string part;
    // Collected over all parts before the push, so a row with parts "a,b" is added once even when
    // both groups are built. Parts are compared whole, with no trimming of spaces.
    bool listed = false;
    while (std::getline(parts, part, ',')) listed |= built.count(part) != 0;
    if (listed) rows.push_back(row);
  }
  return rows;
}

std::vector<uint32_t> listed_entries(const std::string& unit, const std::set<std::string>& built) {
  std::vector<uint32_t> addresses;
  for (const EntryRow& row : listed_entry_rows(unit, built)) addresses.push_back(row.address);
  return addresses;
}

// ---- Whole-program checks ------------------------------------------------------

std::vector<std::string> translated_sources() {
  const std::string root = std::string(VX9_SOURCE_DIR) + "/translated";
  std::vector<PlatformFolderItem> groups;
  platform_list_folder(root.c_str(), groups);
  std::vector<std::string> paths;
  for (const PlatformFolderItem& group : groups) {
    if (!group.is_folder || group.name == "drivers" || group.name == "." || group.name == "..") continue;
    std::vector<PlatformFolderItem> files;
    platform_list_folder((root + "/" + group.name).c_str(), files);
    for (const PlatformFolderItem& file : files) {
      const std::string& name = file.name;
      // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
      // name.
      const bool source = name.size() > 4 && (name.compare(name.size() - 4, 4, ".cpp") == 0 ||
                                               name.compare(name.size() - 2, 2, ".h") == 0);
      if (!file.is_folder && source) paths.push_back("translated/" + group.name + "/" + name);
    }
  }
  // Makes the result independent of the order in which the folders are listed.
  std::sort(paths.begin(), paths.end());
  return paths;
}

int source_unit(const std::string& path) {
  static const std::regex name("/unit_([0-9]+)_[0-9a-f]+\\.cpp$");
  std::smatch m;
  return std::regex_search(path, m, name) ? std::stoi(m[1].str()) : -1;
}

namespace {

// Each line of a source split into its code and its comment text.
struct SourceLine {
  std::string code, comment;
};

std::vector<SourceLine> split_comments(const std::string& source) {
  std::vector<SourceLine> lines(1);
  bool block = false, line_comment = false;
  char quote = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const char next = i + 1 < source.size() ? source[i + 1] : '\0';
    // Tested before any state: a newline ends a line comment, but an open block comment carries on
    // into the next entry.
    if (c == '\n') {
      lines.emplace_back();
      line_comment = false;
      continue;
    }
    SourceLine& line = lines.back();
    if (block) {
      if (c == '*' && next == '/') {
        block = false;
        ++i;
      } else {
        line.comment += c;
      }
    } else if (line_comment) {
      line.comment += c;
    } else if (quote) {
      line.code += c;
      // Copies the escaped character along with its backslash, so that \" does not close the
      // literal. A backslash before a newline is left unpaired, or the line count would slip.
      if (c == '\\' && next != '\n' && next != '\0') {
        line.code += next;
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '/' && next == '/') {
      line_comment = true;
      ++i;
    } else if (c == '/' && next == '*') {
      block = true;
      ++i;
    } else {
      if (c == '"' || c == '\'') quote = c;
      line.code += c;
    }
  }
  return lines;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

std::vector<MarkedCase> marked_case_labels(const std::string& source) {
  static const std::regex label("case 0x([0-9a-f]{8}):");
  const std::vector<SourceLine> lines = split_comments(source);
  std::vector<MarkedCase> cases;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& code = lines[n].code;
    if (code.find("case 0x") == std::string::npos) continue;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), label); it != std::sregex_iterator(); ++it) {
      bool made_up = lines[n].comment.find("made-up") != std::string::npos;
      // The line above counts only when it holds no code; otherwise a remark trailing one case
      // would also mark the next.
      if (n > 0 && blank(lines[n - 1].code) && lines[n - 1].comment.find("made-up") != std::string::npos)
        made_up = true;
      cases.push_back({static_cast<uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)), made_up});
    }
  }
  return cases;
}

std::vector<uint32_t> code_address_constants(const std::string& source) {
  // Applied to one line at a time, up to the first closing bracket; other constants on that line
  // are still collected.
  static const std::regex range("TRANSLATED_UNIT\\([^)]*\\)");
  static const std::regex constant("\\b0x(004[0-9a-fA-F]{5})[uU]?\\b");
  std::vector<uint32_t> constants;
  for (const SourceLine& line : split_comments(source)) {
    if (line.code.find("0x004") == std::string::npos && line.code.find("0X004") == std::string::npos) continue;
    // Kept in a named string because the regex iterators point into it throughout the loop.
    const std::string code = std::regex_replace(line.code, range, "");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), constant); it != std::sregex_iterator(); ++it)
      constants.push_back(static_cast<uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
  }
  return constants;
}

std::vector<uint32_t> all_listed_entries(const std::string& unit) {
  static const std::vector<EntryRow> all = read_rows();
  std::vector<uint32_t> addresses;
  for (const EntryRow& row : all)
    if (row.unit == unit) addresses.push_back(row.address);
  return addresses;
}
