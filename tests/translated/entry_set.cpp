#include "tests/translated/entry_set.h"

#include "support/test_env.h"

#include <regex>
#include <sstream>

std::string unit_source(const std::string& path) {
  return read_text_file(std::string(VX9_SOURCE_DIR) + "/" + path);
}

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
    row.address = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::vector<EntryRow> listed_entry_rows(const std::string& unit, const std::set<std::string>& built) {
  static const std::vector<EntryRow> all = read_rows();
  std::vector<EntryRow> rows;
  for (const EntryRow& row : all) {
    if (row.unit != unit) continue;
    std::istringstream parts(row.parts);
    std::string part;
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
