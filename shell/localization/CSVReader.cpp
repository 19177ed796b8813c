/*
 * Turns comma-separated text into rows of typed cells. Read loads a text resource and hands it to
 * ReadText, which cuts it into lines and fields and lets ParseCell type each cell, trying an
 * integer, then a float, then plain text. The cutting steps return views into the caller's text,
 * which must outlive them, while finished rows own their strings.
 */
#include "shell/localization/CSVReader.h"

#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

#include "core/Exceptions.h"
#include "engine/assets/Resources.h"

namespace Kelvra::Utils {

namespace {

// The white space that number parsing allows around a value.
bool IsNumberSpace(char c) {
  // The range runs from tab to carriage return, codes 9 to 13, so line feed, vertical tab and form
  // feed count too.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back()))
    s.remove_suffix(1);
  return s;
}

// Needs at least one digit and nothing but digits after the sign: "-7" gives -7, while "", "+" and
// "1.0" give nullopt.
std::optional<int32_t> ParseInt32(std::string_view s) {
  s = TrimNumberSpace(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty())
    return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (!IsDigit(c))
      return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is one above the int32 maximum so that -2147483648 gets through; testing after
    // each digit also keeps the 64-bit value from overflowing on long input.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
      return std::nullopt;
  }
  if (negative)
    value = -value;
  // Only a positive 2147483648 can still be too large here.
  if (value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

// A float in the invariant culture: [sign] digits with "," groups after the
// first digit, [. digits], [e [sign] digits]; at least one mantissa digit.
std::optional<float> ParseFloat(std::string_view s) {
  s = TrimNumberSpace(s);
  // Collects the text without a leading "+" and without group commas, neither of which
  // std::from_chars accepts.
  std::string clean;
  clean.reserve(s.size());
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-')
      clean.push_back('-');
    ++i;
  }
  bool digits = false;
  // Decimal exponent of the first significant digit, for out-of-range results.
  int64_t magnitude = 0;
  // Set at the first nonzero digit. From there each integer digit raises the magnitude, and before
  // it each zero after the point lowers it: "123" gives 3, "0.001" gives -2.
  bool significant = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digits = true;
      if (s[i] != '0')
        significant = true;
      if (significant)
        ++magnitude;
      clean.push_back(s[i]);
    } else if (s[i] == ',' && digits) {
      // Group sizes are not checked: "1,234" and "12,34" both read as 1234.
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean.push_back('.');
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      digits = true;
      if (!significant) {
        if (s[i] != '0')
          significant = true;
        else
          --magnitude;
      }
      clean.push_back(s[i]);
    }
  }
  if (!digits)
    return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // A separate index, so that an "e" without digits leaves i where it was and the text is then
    // rejected as not fully read.
    size_t j = i + 1;
    std::string exponent;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      if (s[j] == '-')
        exponent.push_back('-');
      ++j;
    }
    const size_t firstDigit = j;
    while (j < s.size() && IsDigit(s[j]))
      exponent.push_back(s[j++]);
    if (j > firstDigit) {
      clean.push_back('e');
      clean += exponent;
      // Saturate: only the sign of the total matters once it is far out.
      int64_t e = 0;
      for (size_t k = firstDigit; k < j && e < 100000; ++k)
        e = e * 10 + (s[k] - '0');
      magnitude += exponent.starts_with('-') ? -e : e;
      i = j;
    }
  }
  if (i != s.size())
    return std::nullopt;
  float value = 0.0f;
  const char* begin = clean.data();
  const char* end = clean.data() + clean.size();
  const auto result = std::from_chars(begin, end, value);
  const bool negative = clean.starts_with('-');
  // std::from_chars reports overflow and underflow with the same code and leaves the value alone,
  // so the magnitude decides: "1e50" has 51 and gives infinity, "1e-60" has -59 and gives zero.
  if (result.ec == std::errc::result_out_of_range) {
    if (!significant || magnitude <= 0)
      return negative ? -0.0f : 0.0f;
    return negative ? -std::numeric_limits<float>::infinity()
                    : std::numeric_limits<float>::infinity();
  }
  if (result.ec != std::errc() || result.ptr != end)
    return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      // Only two different characters form a pair; "\n\n" remains two breaks with an empty line
      // between them.
      const bool pair = i + 1 < text.size() &&
                        ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
      i += pair ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // Runs even when nothing is left, so "" gives one empty line and a text ending in a break gives
  // an empty last line, which ReadText skips.
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
  // Counts all quotes first, then counts down during the scan, which leaves the number still
  // ahead. In "a,b",c the first comma has one quote ahead and stays text, the second has none and
  // splits.
  size_t quotesAfter = 0;
  for (char c : line) {
    if (c == TRIM_CHARS)
      ++quotesAfter;
  }
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == TRIM_CHARS) {
      --quotesAfter;
    } else if (line[i] == SPLIT_CHAR && quotesAfter % 2 == 0) {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Outer quotes go before backslashes do, so a quote shielded by a leading backslash survives: \"a
// becomes "a.
CsvValue CSVReader::ParseCell(std::string_view field) {
  while (!field.empty() && field.front() == TRIM_CHARS)
    field.remove_prefix(1);
  while (!field.empty() && field.back() == TRIM_CHARS)
    field.remove_suffix(1);
  std::string value;
  value.reserve(field.size());
  for (char c : field) {
    if (c != '\\')
      value.push_back(c);
  }
  // The integer is tried first, so "5" is an int32, while "5.0" and "3000000000" become floats.
  if (auto i = ParseInt32(value))
    return *i;
  if (auto f = ParseFloat(value))
    return *f;
  return value;
}

std::vector<CsvRow> CSVReader::ReadText(std::string_view text) {
  std::vector<CsvRow> rows;
  const auto lines = SplitLines(text);
  if (lines.size() <= 1)
    return rows;
  const auto header = SplitFields(lines[0]);
  for (size_t l = 1; l < lines.size(); ++l) {
    const auto fields = SplitFields(lines[l]);
    bool allEmpty = true;
    for (auto f : fields) {
      // Tests the raw field, quotes included: a line of only commas is skipped, but one holding
      // "","" makes a row of empty text cells.
      if (!f.empty()) {
        allEmpty = false;
        break;
      }
    }
    if (fields.empty() || allEmpty)
      continue;
    CsvRow row;
    // A short line leaves its last columns out of the row instead of storing empty cells, so a
    // lookup by column name can miss.
    for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
      row.insert_or_assign(std::string(header[j]), ParseCell(fields[j]));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<CsvRow> CSVReader::Read(std::string_view path) {
  Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    throw CoreGame::NullReferenceException("No resources to read the table \"" + std::string(path) +
                                           "\" from.");
  auto text = resources->LoadText(path);
  if (!text)
    throw CoreGame::NullReferenceException("Text resource \"" + std::string(path) +
                                           "\" not found.");
  return ReadText(*text);
}

}  // namespace Kelvra::Utils
