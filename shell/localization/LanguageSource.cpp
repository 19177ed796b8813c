/*
 * Keeps a translation table in memory and answers lookups by term and language code. ImportCSV
 * parses the text into records, gives each language column an index, and builds new containers
 * that replace the old ones at the end. A lookup finds the term's row, then takes the cell at the
 * language's index, which relies on each row having one cell per language in the order of the
 * language list.
 */
#include "shell/localization/LanguageSource.h"

#include "core/Exceptions.h"

namespace Localization {

namespace {

using Record = std::vector<std::string>;

// RFC 4180 records: quoted fields may hold separators, line breaks and "".
std::vector<Record> ParseRecords(std::string_view text, char separator) {
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  std::vector<Record> records;
  Record record;
  std::string field;
  bool quoted = false;
  // Tells an opening quote from one inside a field: in a"b the quote is plain text. It also lets a
  // quoted empty field at the end of the text count as a field.
  bool fieldStarted = false;
  size_t i = 0;
  auto endField = [&] {
    record.push_back(std::move(field));
    // A moved-from string has no specified content, so it is cleared before the next field uses
    // it.
    field.clear();
    fieldStarted = false;
  };
  auto endRecord = [&] {
    endField();
    records.push_back(std::move(record));
    record.clear();
  };
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.push_back('"');
          i += 2;
          continue;
        }
        // The field stays started after its closing quote, so text up to the next separator is
        // appended: "a"b gives ab.
        quoted = false;
      } else {
        field.push_back(c);
      }
      ++i;
      continue;
    }
    if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == separator) {
      endField();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      endRecord();
      // Skips the line feed of the pair, together with the step below; a carriage return without
      // one is kept as text.
      ++i;
    } else if (c == '\n') {
      endRecord();
    } else {
      field.push_back(c);
      fieldStarted = true;
    }
    ++i;
  }
  if (quoted)
    throw CoreGame::ArgumentException("Localization table has an unterminated quoted field.",
                                      "csvText");
  // Stores a last record that has no line break after it. A text ending in a break adds nothing
  // here, while "a," still gets its empty second field.
  if (fieldStarted || !field.empty() || !record.empty())
    endRecord();
  return records;
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return std::string(s);
}

// "English [en]" gives (English, en); "en" gives (en, en).
LanguageData LanguageOfColumn(std::string_view header) {
  // Takes the last bracket, so a name may hold brackets itself: "A [x] [en]" gives the name "A
  // [x]" and the code "en".
  const size_t open = header.rfind('[');
  if (open != std::string_view::npos && header.ends_with(']')) {
    std::string code = Trimmed(header.substr(open + 1, header.size() - open - 2));
    std::string name = Trimmed(header.substr(0, open));
    if (name.empty())
      name = code;
    return {std::move(name), std::move(code)};
  }
  std::string code = Trimmed(header);
  return {code, code};
}

}  // namespace

void LanguageSource::ImportCSV(std::string_view csvText, char separator) {
  const auto records = ParseRecords(csvText, separator);
  if (records.empty() || records[0].empty() || records[0][0].empty())
    throw CoreGame::ArgumentException("Localization table has no term column.", "csvText");
  const Record& header = records[0];
  std::vector<LanguageData> newLanguages;
  // Maps a column to its language index, with -1 for columns that hold no translations:
  // "Key,Type,English [en],ru" gives -1, -1, 0, 1.
  std::vector<int32_t> columnLanguage(header.size(), -1);
  for (size_t c = 1; c < header.size(); ++c) {
    if (header[c] == "Type" || header[c] == "Desc")
      continue;
    LanguageData language = LanguageOfColumn(header[c]);
    if (language.Code.empty())
      throw CoreGame::ArgumentException(
          "Localization table column " + std::to_string(c) + " names no language code.", "csvText");
    columnLanguage[c] = static_cast<int32_t>(newLanguages.size());
    newLanguages.push_back(std::move(language));
  }
  std::map<std::string, std::vector<std::string>, std::less<>> newTerms;
  for (size_t r = 1; r < records.size(); ++r) {
    const Record& record = records[r];
    // Blank lines end up here too, since they parse as a record with one empty field.
    if (record.empty() || record[0].empty())
      continue;
    // Sized for all languages up front, so a short record leaves empty strings and indexing by
    // language stays in range.
    std::vector<std::string> translations(newLanguages.size());
    for (size_t c = 1; c < record.size() && c < header.size(); ++c) {
      if (columnLanguage[c] >= 0)
        translations[static_cast<size_t>(columnLanguage[c])] = record[c];
    }
    newTerms.insert_or_assign(record[0], std::move(translations));
  }
  // Both members change only after all checks have passed, so an exception above leaves the old
  // table whole; they must change together because rows are indexed by language position.
  languages = std::move(newLanguages);
  terms = std::move(newTerms);
}

void LanguageSource::ClearAllData() {
  languages.clear();
  terms.clear();
}

std::vector<std::string> LanguageSource::Terms() const {
  std::vector<std::string> result;
  result.reserve(terms.size());
  for (const auto& entry : terms)
    result.push_back(entry.first);
  return result;
}

bool LanguageSource::HasTerm(std::string_view term) const {
  return terms.find(term) != terms.end();
}

int32_t LanguageSource::GetLanguageIndex(std::string_view languageCode) const {
  for (size_t i = 0; i < languages.size(); ++i) {
    // The match is exact and case-sensitive, and the first of two columns with the same code wins.
    if (languages[i].Code == languageCode)
      return static_cast<int32_t>(i);
  }
  return -1;
}

std::optional<std::string> LanguageSource::GetTranslation(std::string_view term,
                                                          std::string_view languageCode) const {
  const std::optional<std::string_view> text = TranslationView(term, languageCode);
  if (!text)
    return std::nullopt;
  return std::string(*text);
}

std::optional<std::string_view> LanguageSource::TranslationView(
    std::string_view term,
    std::string_view languageCode) const {
  const auto it = terms.find(term);
  if (it == terms.end())
    return std::nullopt;
  const int32_t index = GetLanguageIndex(languageCode);
  // An unknown language is treated like an empty cell: both fall through to the
  // missing-translation action, and only an unknown term gives nullopt.
  if (index >= 0 && !it->second[static_cast<size_t>(index)].empty())
    return std::string_view(it->second[static_cast<size_t>(index)]);
  if (OnMissingTranslation == eMissingTranslationAction::ShowTerm)
    return term;
  return std::string_view();
}

}  // namespace Localization
