/*
 * Finds the decimal and group separators of a language in a constant table. GetCultureInfo checks
 * the shape of the whole name but matches only its two-letter language part, so a region or script
 * never changes the separators.
 */
#include "shell/localization/CultureInfo.h"

#include <array>

namespace Kelvra::Game {

namespace {

// Codes are stored in lower case because the lookup lowers the name before it compares them.
struct KnownCulture {
  std::string_view code;
  std::string_view decimalSeparator;
  std::string_view groupSeparator;
};

// "\u00A0" is a no-break space, "\u202F" a narrow one.
constexpr std::array<KnownCulture, 30> kCultures{{
    {"ar", ".", ","},      {"be", ",", "\u00A0"}, {"cs", ",", "\u00A0"}, {"da", ",", "."},
    {"de", ",", "."},      {"el", ",", "."},      {"en", ".", ","},      {"es", ",", "."},
    {"fa", ".", ","},      {"fi", ",", "\u00A0"}, {"fr", ",", "\u202F"}, {"he", ".", ","},
    {"hi", ".", ","},      {"hu", ",", "\u00A0"}, {"id", ",", "."},      {"it", ",", "."},
    {"ja", ".", ","},      {"kk", ",", "\u00A0"}, {"ko", ".", ","},      {"nl", ",", "."},
    {"pl", ",", "\u00A0"}, {"pt", ",", "."},      {"ro", ",", "."},      {"ru", ",", "\u00A0"},
    {"sv", ",", "\u00A0"}, {"th", ".", ","},      {"tr", ",", "."},      {"uk", ",", "\u00A0"},
    {"vi", ",", "."},      {"zh", ".", ","},
}};

bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A region ("RU", "419") or a script ("Hans").
bool IsSubtag(std::string_view s) {
  if (s.size() < 2 || s.size() > 4)
    return false;
  for (char c : s) {
    if (!IsAsciiAlpha(c) && !(c >= '0' && c <= '9'))
      return false;
  }
  return true;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
  // An empty name with the struct's default separators, shared by all callers.
  static const CultureInfo invariant{};
  return invariant;
}

std::optional<CultureInfo> CultureInfo::GetCultureInfo(std::string_view name) {
  std::string_view rest = name;
  // Without a "-", find gives npos and the whole name is the language.
  const std::string_view language = rest.substr(0, rest.find('-'));
  rest.remove_prefix(language.size());
  while (!rest.empty()) {
    rest.remove_prefix(1);  // the '-'
    const std::string_view subtag = rest.substr(0, rest.find('-'));
    // A trailing or doubled "-" leaves an empty subtag, so "ru-" is rejected here.
    if (!IsSubtag(subtag))
      return std::nullopt;
    rest.remove_prefix(subtag.size());
  }
  if (language.size() != 2 || !IsAsciiAlpha(language[0]) || !IsAsciiAlpha(language[1]))
    return std::nullopt;
  const std::string lower{Lower(language[0]), Lower(language[1])};
  for (const auto& c : kCultures) {
    // The result keeps the name as the caller wrote it: "RU-ru" matches "ru" but is named "RU-ru".
    // Since equality compares names too, it differs from the culture got for "ru".
    if (c.code == lower)
      return CultureInfo{std::string(name), std::string(c.decimalSeparator),
                         std::string(c.groupSeparator)};
  }
  return std::nullopt;
}

}  // namespace Kelvra::Game
