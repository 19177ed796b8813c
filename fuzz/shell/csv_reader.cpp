// Fuzzes the line-based CSV reader: never throws, splitting is lossless, and
// every row's columns come from the header.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "shell/localization/CSVReader.h"

using Kelvra::Utils::CSVReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = CSVReader::SplitLines(text);
  size_t lineBytes = 0;
  for (auto line : lines) {
    lineBytes += line.size();
    const auto fields = CSVReader::SplitFields(line);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0)
        joined.push_back(',');
      joined.append(fields[i]);
    }
    // Joining with plain commas must restore the line exactly, so the splitter has to keep empty
    // fields and quotes: "a,,b" needs three fields.
    if (joined != line)
      std::abort();
    for (auto field : fields) {
      const auto cell = CSVReader::ParseCell(field);
      if (const auto* i = std::get_if<int32_t>(&cell)) {
        // Compares values, not spelling: if "007" is read as 7, then "7" must also be read as 7.
        if (CSVReader::ParseCell(std::to_string(*i)) != cell)
          std::abort();
      }
    }
  }
  // Dropped line ends may make the sum smaller than the input, never larger. Empty input must
  // still give one line.
  if (lineBytes > size || lines.empty())
    std::abort();

  const auto rows = CSVReader::ReadText(text);
  if (lines.size() <= 1) {
    if (!rows.empty())
      std::abort();
    return 0;
  }
  // The set merges repeated names, so a header "a,b,a" allows a row two columns at most.
  std::set<std::string, std::less<>> header;
  for (auto name : CSVReader::SplitFields(lines[0]))
    header.emplace(name);
  // The header gives no row of its own.
  if (rows.size() >= lines.size())
    std::abort();
  for (const auto& row : rows) {
    if (row.size() > header.size())
      std::abort();
    for (const auto& [name, value] : row) {
      if (!header.contains(name))
        std::abort();
    }
  }
  return 0;
}
