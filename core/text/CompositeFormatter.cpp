/*
 * Expands numbered placeholders in one left-to-right scan that appends to the caller's string.
 * AppendFormat copies plain text, resolves doubled braces and splits a placeholder into index,
 * alignment and format; AppendValue then picks a zero pattern or a letter format by the format's
 * first character. The helpers answer false when a format does not suit the value, and AppendValue
 * then writes the plain text instead. Numbers are handled as separate digit strings for the
 * integer and fraction parts, with the sign kept apart, so rounding, padding and grouping work on
 * digits alone.
 */
#include "core/text/CompositeFormatter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace CoreGame {
namespace {

// Precision digits after a format letter: "" -> fallback, "2" -> 2; anything
// else (or an absurd count) -> nullopt, which means "unknown format".
std::optional<int> ParsePrecision(std::string_view digits, int fallback) {
  if (digits.empty())
    return fallback;
  // At most two digits keeps the result within 0 to 99, which also bounds the zeros a format can
  // ask for.
  if (digits.size() > 2)
    return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Gives the digits without the sign. Negating in unsigned arithmetic keeps the lowest int64
// defined: it gives 9223372036854775808, which has no positive int64 form.
std::string MagnitudeDigits(std::int64_t v) {
  std::uint64_t mag =
      v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, mag);
  return std::string(buf, res.ptr);
}

// Integer and fraction digits of |value| rounded half away from zero to
// `decimals` places, from the double's exact decimal expansion.
void FixedParts(double value, int decimals, std::string& intPart, std::string& fracPart) {
  // Doubles have at most 309 integer and 1074 fraction digits.
  char buf[1500];
  // Asking for 1074 places makes the expansion exact, so the rounding below sees the true value:
  // 2.675 is stored slightly lower and gives 2.67 at two places, while 0.125 gives 0.13. The
  // caller must have ruled out NaN and infinity, which have no digits.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 1074);
  std::string_view exact(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t dot = exact.find('.');
  std::string digits(exact.substr(0, dot));
  std::size_t intLen = digits.size();
  std::string_view frac =
      dot == std::string_view::npos ? std::string_view() : exact.substr(dot + 1);
  for (int i = 0; i < decimals; ++i)
    digits += i < static_cast<int>(frac.size()) ? frac[static_cast<std::size_t>(i)] : '0';
  bool roundUp = static_cast<std::size_t>(decimals) < frac.size() &&
                 frac[static_cast<std::size_t>(decimals)] >= '5';
  if (roundUp) {
    // The carry runs leftwards over both parts as one digit string. 9.96 at one place starts as 99
    // with intLen 1, turns to 00, gets a leading 1 and splits as 10 and 0; intLen has to grow with
    // it or the split would fall one digit early.
    std::size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++intLen;
        break;
      }
    }
  }
  intPart = digits.substr(0, intLen);
  fracPart = digits.substr(intLen);
  std::size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

// A comma goes in wherever the number of digits still to come is a multiple of three: 1234567 gets
// one before index 1 and one before index 4, giving 1,234,567.
void AppendGrouped(std::string& out, const std::string& intPart) {
  for (std::size_t i = 0; i < intPart.size(); ++i) {
    if (i > 0 && (intPart.size() - i) % 3 == 0)
      out += ',';
    out += intPart[i];
  }
}

bool IsZero(const std::string& intPart, const std::string& fracPart) {
  return intPart.find_first_not_of('0') == std::string::npos &&
         fracPart.find_first_not_of('0') == std::string::npos;
}

// F and N on a number (integers go through the same path as exact doubles
// would lose digits, so they are handled on their own).
bool AppendFixed(std::string& out, const TextValue& value, int decimals, bool grouped) {
  std::string intPart, fracPart;
  bool negative = false;
  if (value.IsInt()) {
    negative = value.AsInt() < 0;
    intPart = MagnitudeDigits(value.AsInt());
    fracPart.assign(static_cast<std::size_t>(decimals), '0');
  } else if (value.IsDouble()) {
    double d = value.AsDouble();
    if (!std::isfinite(d))
      return false;
    negative = std::signbit(d);
    FixedParts(d, decimals, intPart, fracPart);
    // Tested after rounding, so -0.001 at two places gives 0.00 without a minus.
    if (IsZero(intPart, fracPart))
      negative = false;
  } else {
    return false;
  }
  if (negative)
    out += '-';
  if (grouped) {
    AppendGrouped(out, intPart);
  } else {
    out += intPart;
  }
  if (decimals > 0) {
    out += '.';
    out += fracPart;
  }
  return true;
}

// Zero patterns: "00", "0.00", "0.##", "#,##0.0".
bool AppendPattern(std::string& out, const TextValue& value, std::string_view formatText) {
  if (!value.IsInt() && !value.IsDouble())
    return false;
  if (value.IsDouble() && !std::isfinite(value.AsDouble()))
    return false;
  int intZeros = 0, fracMin = 0, fracMax = 0;
  bool afterDot = false, grouped = false;
  for (char c : formatText) {
    if (c == '.') {
      if (afterDot)
        return false;
      afterDot = true;
    } else if (c == ',') {
      if (afterDot)
        return false;
      grouped = true;
    } else if (c == '0') {
      if (afterDot) {
        // A required digit cannot follow an optional one: once # has raised fracMax above fracMin,
        // a further 0 makes the pattern unknown, as in 0.#0.
        if (fracMax != fracMin)
          return false;
        ++fracMin;
        ++fracMax;
      } else {
        ++intZeros;
      }
    } else if (c == '#') {
      if (afterDot)
        ++fracMax;
    } else {
      return false;
    }
  }
  if (fracMax > 99 || intZeros > 99)
    return false;
  std::string intPart, fracPart;
  bool negative = false;
  if (value.IsInt()) {
    negative = value.AsInt() < 0;
    intPart = MagnitudeDigits(value.AsInt());
  } else {
    negative = std::signbit(value.AsDouble());
    FixedParts(value.AsDouble(), fracMax, intPart, fracPart);
  }
  // Digits beyond the required ones are dropped only while they are zeros. Under 0.0# the double
  // 1.5 arrives as 1 and 50 and is cut to 1.5, while 1.25 keeps both digits.
  while (static_cast<int>(fracPart.size()) > fracMin && fracPart.back() == '0')
    fracPart.pop_back();
  if (IsZero(intPart, fracPart))
    negative = false;
  // Without a 0 before the point a zero integer part is dropped, so 0.5 under #.## gives .5 and a
  // plain 0 appends nothing at all.
  if (intPart == "0" && intZeros == 0)
    intPart.clear();
  // Padding comes before grouping so that the added zeros are grouped too: 7 under 0,000 becomes
  // 0007 and then 0,007.
  if (static_cast<int>(intPart.size()) < intZeros)
    intPart.insert(0, static_cast<std::size_t>(intZeros) - intPart.size(), '0');
  if (negative)
    out += '-';
  if (grouped) {
    AppendGrouped(out, intPart);
  } else {
    out += intPart;
  }
  if (!fracPart.empty()) {
    out += '.';
    out += fracPart;
  }
  return true;
}

bool AppendStandard(std::string& out, const TextValue& value, std::string_view formatText) {
  char letter = formatText.front();
  std::string_view digits = formatText.substr(1);
  switch (letter) {
    case 'D':
    case 'd': {
      if (!value.IsInt())
        return false;
      auto n = ParsePrecision(digits, 0);
      if (!n)
        return false;
      std::string mag = MagnitudeDigits(value.AsInt());
      if (value.AsInt() < 0)
        out += '-';
      // The minus does not count towards the width, so -5 under D3 gives -005.
      if (static_cast<int>(mag.size()) < *n)
        out.append(static_cast<std::size_t>(*n) - mag.size(), '0');
      out += mag;
      return true;
    }
    case 'X':
    case 'x': {
      if (!value.IsInt())
        return false;
      auto n = ParsePrecision(digits, 0);
      if (!n)
        return false;
      char buf[24];
      // Negative numbers show their 64-bit two's complement, so -1 gives sixteen f digits.
      auto res =
          std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(value.AsInt()), 16);
      std::string hex(buf, res.ptr);
      if (letter == 'X') {
        for (char& c : hex)
          c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
      }
      if (static_cast<int>(hex.size()) < *n)
        out.append(static_cast<std::size_t>(*n) - hex.size(), '0');
      out += hex;
      return true;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      auto n = ParsePrecision(digits, 2);
      if (!n)
        return false;
      return AppendFixed(out, value, *n, letter == 'N' || letter == 'n');
    }
    default:
      return false;
  }
}

}  // namespace

void CompositeFormatter::AppendValue(std::string& out,
                                     const TextValue& value,
                                     std::string_view formatText) {
  if (!formatText.empty()) {
    std::size_t mark = out.size();
    bool done = (formatText.front() == '0' || formatText.front() == '#')
                    ? AppendPattern(out, value, formatText)
                    : AppendStandard(out, value, formatText);
    if (done)
      return;
    // Cuts back to the length before the attempt, so that a refused format leaves nothing in front
    // of the plain text.
    out.resize(mark);
  }
  value.AppendTo(out);
}

void CompositeFormatter::AppendFormat(std::string& out,
                                      std::string_view format,
                                      std::span<const TextValue> args) {
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      // "}}" is one brace; a lone "}" stays as it is.
      out += '}';
      i += (i + 1 < n && format[i + 1] == '}') ? std::size_t{2} : std::size_t{1};
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A placeholder: digits, optional ",alignment", optional ":format", "}".
    std::size_t close = format.find('}', i + 1);
    std::size_t nextOpen = format.find('{', i + 1);
    // With no closing brace, or with another opening one before it, this brace is plain text and
    // the scan resumes right after it. In "{a {0}" the first brace is copied and {0} is still
    // filled in.
    if (close == std::string_view::npos ||
        (nextOpen != std::string_view::npos && nextOpen < close)) {
      out += '{';
      ++i;
      continue;
    }
    std::string_view body = format.substr(i + 1, close - i - 1);
    std::string_view formatText;
    // The colon is split off first so that commas inside the format stay there: {0,6:#,##0} gives
    // index 0, alignment 6 and format #,##0.
    if (std::size_t colon = body.find(':'); colon != std::string_view::npos) {
      formatText = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    std::string_view align;
    if (std::size_t comma = body.find(','); comma != std::string_view::npos) {
      align = body.substr(comma + 1);
      body = body.substr(0, comma);
    }
    while (!body.empty() && body.back() == ' ')
      body.remove_suffix(1);
    while (!align.empty() && align.front() == ' ')
      align.remove_prefix(1);
    while (!align.empty() && align.back() == ' ')
      align.remove_suffix(1);

    // Digits are read only once their count is known to fit, so an index or
    // alignment of any length cannot overflow.
    std::size_t index = 0;
    bool ok = !body.empty() && body.size() <= 9;
    for (std::size_t k = 0; ok && k < body.size(); ++k) {
      char d = body[k];
      ok = d >= '0' && d <= '9';
      index = index * 10 + static_cast<std::size_t>(d - '0');
    }
    long width = 0;
    if (ok && !align.empty()) {
      std::string_view a = align;
      bool left = a.front() == '-';
      if (left)
        a.remove_prefix(1);
      // A lone minus is refused here, and four digits limit the width to 9999.
      ok = !a.empty() && a.size() <= 4;
      for (std::size_t k = 0; ok && k < a.size(); ++k) {
        char d = a[k];
        ok = d >= '0' && d <= '9';
        width = width * 10 + (d - '0');
      }
      if (left)
        width = -width;
    }
    if (!ok || index >= args.size()) {
      // Kept exactly as written, so a missing argument is visible in the text.
      out.append(format.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    std::size_t start = out.size();
    AppendValue(out, args[index], formatText);
    auto len = static_cast<long>(out.size() - start);
    // A positive width pads on the left, a negative one on the right, and longer text is never
    // cut: 42 at width 5 gets three spaces in front, at -5 three behind. Length is counted in
    // bytes.
    if (width > len) {
      out.insert(start, static_cast<std::size_t>(width - len), ' ');
    } else if (-width > len) {
      out.append(static_cast<std::size_t>(-width - len), ' ');
    }
    i = close + 1;
  }
}

std::string CompositeFormatter::Format(std::string_view format, std::span<const TextValue> args) {
  std::string out;
  out.reserve(format.size() + 16);
  AppendFormat(out, format, args);
  return out;
}

}  // namespace CoreGame
