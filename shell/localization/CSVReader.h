#pragma once
// CSVReader: reads small comma-separated tables (the store catalogue) into
// rows of typed cells.
//
// ReadText(text):
// - Lines end at "\r\n", "\n\r", "\n" or "\r" (tried in that order). A text
//   of one line or none gives no rows.
// - The first line holds the column names, taken as they stand.
// - A line splits at each comma that has an even number of double quotes
//   after it on the line (a comma outside quoted text). A quoted line break
//   still ends the line: the reader is line-based on purpose.
// - A later line whose fields are all empty is skipped.
// - Each cell loses its leading and trailing double quotes (inner doubled
//   quotes stay doubled) and every backslash; then it becomes an int32 when
//   it reads completely as a signed decimal integer (white space around it
//   allowed), else a float when it reads as a floating-point number in the
//   invariant culture (exponent and "," thousands separators allowed), else
//   it stays text.
// - A row maps the i-th column name to its i-th cell for as many cells as the
//   header and the line both have; a repeated column name keeps the later
//   cell.
// Read(path) reads the text resource at `path` from the current engine
// resources; a missing resource (or no resources at all) throws
// NullReferenceException. Stateless; safe from any thread (Read: main thread).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kelvra::Utils {

using CsvValue = std::variant<int32_t, float, std::string>;
using CsvRow = std::map<std::string, CsvValue, std::less<>>;

class CSVReader {
 public:
  CSVReader() = delete;

  // The separator and the quote the reader splits on and trims.
  static constexpr char SPLIT_CHAR = ',';
  static constexpr char TRIM_CHARS = '"';

  static std::vector<CsvRow> ReadText(std::string_view text);
  static std::vector<CsvRow> Read(std::string_view path);

  // The pieces ReadText is made of, for callers and tests.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  static std::vector<std::string_view> SplitFields(std::string_view line);
  static CsvValue ParseCell(std::string_view field);
};

}  // namespace Kelvra::Utils
