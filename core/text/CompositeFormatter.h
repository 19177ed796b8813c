#pragma once
// CompositeFormatter: fills numbered placeholders in data texts.
//
// "{index[,alignment][:format]}" is replaced by the argument of that index;
// "{{" and "}}" stand for single braces. Formats: D<n> (integers, at least n
// digits), X<n>/x<n> (hexadecimal), F<n> (fixed, default 2 decimals), N<n>
// (fixed with "," thousands groups), and zero patterns such as "00" or
// "0.0#". Doubles round half away from zero on their exact value.
//
// Guarantees callers rely on: it never throws on any format text or argument
// list. A placeholder whose index has no argument, and any malformed
// placeholder, stays in the output exactly as it stands; an unknown format
// falls back on the argument's plain text. Localised and configured texts are
// data: format them here, never through printf-style functions.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/text/TextValue.h"

namespace CoreGame {

class CompositeFormatter {
 public:
  static std::string Format(std::string_view format, std::span<const TextValue> args);
  static std::string Format(std::string_view format, std::initializer_list<TextValue> args) {
    return Format(format, std::span<const TextValue>(args.begin(), args.size()));
  }
  // Appends to out instead of returning a new text.
  static void AppendFormat(std::string& out,
                           std::string_view format,
                           std::span<const TextValue> args);

  // One value under one format specifier (the text after ':').
  static void AppendValue(std::string& out, const TextValue& value, std::string_view formatText);
};

}  // namespace CoreGame
