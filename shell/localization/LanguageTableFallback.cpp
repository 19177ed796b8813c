/*
 * Parses both CSV texts into temporary sources, gathers their term names in one ordered set and
 * writes a quoted row per term, trying the first table's text before the fallback's.
 */
#include "shell/localization/LanguageTableFallback.h"

#include <set>
#include <vector>

#include "core/Exceptions.h"
#include "shell/localization/LanguageSource.h"

namespace Localization {

namespace {

void AppendQuoted(std::string& out, std::string_view field) {
  out += '"';
  for (char c : field) {
    // A quote inside a field is doubled, so a"b is written as "a""b"; the outer quotes keep commas
    // and line breaks in a text from splitting the row.
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string LanguageTableWithFallback(std::string_view table,
                                      std::string_view code,
                                      std::string_view fallback,
                                      std::string_view fallbackCode) {
  LanguageSource own;
  own.ImportCSV(table, ',');
  LanguageSource other;
  other.ImportCSV(fallback, ',');
  const int32_t column = own.GetLanguageIndex(code);
  // Must come before the cast to size_t below, which would turn a negative index into a huge one.
  if (column < 0)
    throw CoreGame::ArgumentException(
        "The language table has no column for '" + std::string(code) + "'.", "table");
  const LanguageData& language = own.Languages()[static_cast<size_t>(column)];

  std::set<std::string> terms;
  for (std::string& term : own.Terms())
    terms.insert(std::move(term));
  // The set ignores a term it already holds, so a term in both tables gives one row.
  for (std::string& term : other.Terms())
    terms.insert(std::move(term));

  std::string out;
  AppendQuoted(out, "Key");
  out += ',';
  AppendQuoted(out, language.Name + " [" + language.Code + "]");
  out += '\n';
  for (const std::string& term : terms) {
    std::string text = own.GetTranslation(term, code).value_or(std::string());
    if (text.empty())
      text = other.GetTranslation(term, fallbackCode).value_or(std::string());
    AppendQuoted(out, term);
    out += ',';
    AppendQuoted(out, text);
    out += '\n';
  }
  return out;
}

}  // namespace Localization
