/*
 * Turns a TextValue, or a bare double, into plain text that does not depend on the locale.
 * AppendTo dispatches on the kind held and sends doubles to AppendDouble, which lays out the
 * shortest round-trip digits itself; ToString is AppendTo on an empty string.
 */
#include "core/text/TextValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace CoreGame {

void AppendDouble(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (value == 0) {
    out += std::signbit(value) ? "-0" : "0";
    return;
  }
  // Shortest round-trip digits, read back as mantissa digits and exponent.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  bool negative = sci.front() == '-';
  if (negative)
    sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.')
      digits += c;
  }
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  if (negative)
    out += '-';
  // The exponent is that of the first digit, so 1E+15 is the first power of ten in exponent form
  // and 0.0001 the smallest still written out.
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int mag = std::abs(exponent);
    if (mag < 10)
      out += '0';
    out += std::to_string(mag);
    return;
  }
  if (exponent < 0) {
    out += "0.";
    // 1.25e-03 has digits 125 and exponent -3, so two zeros after the point give 0.00125.
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  // 1.25e+01 has two integer digits and gives 12.5; 1.2e+03 runs out of digits and is filled up to
  // 1200.
  auto intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, intDigits);
    out += '.';
    out.append(digits, intDigits);
  }
}

void TextValue::AppendTo(std::string& out) const {
  struct Visitor {
    std::string& out;
    void operator()(std::monostate) const {}
    void operator()(bool v) const { out += v ? "True" : "False"; }
    void operator()(std::int64_t v) const {
      char buf[24];
      auto res = std::to_chars(buf, buf + sizeof buf, v);
      out.append(buf, res.ptr);
    }
    void operator()(double v) const { AppendDouble(out, v); }
    void operator()(const std::string& v) const { out += v; }
  };
  std::visit(Visitor{out}, value_);
}

std::string TextValue::ToString() const {
  std::string out;
  AppendTo(out);
  return out;
}

}  // namespace CoreGame
