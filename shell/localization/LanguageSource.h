#pragma once
// LanguageSource: one language table of the localisation package: terms
// (text ids) with one translation per language.
//
// ImportCSV(text, separator) replaces everything the source held with the
// table in `text` (UTF-8, an optional byte-order mark is skipped):
// - Records are separated by line breaks ("\r\n" or "\n"); a field may be
//   quoted with '"', holding separators, line breaks and doubled quotes "".
// - The first record names the columns: the first is the term column, the
//   columns "Type" and "Desc" are ignored, every other column is a language,
//   named "English [en]" (display name and code) or by its code alone.
// - Every later record is one term; a record with an empty term is skipped,
//   a missing cell is an empty translation, and a repeated term keeps its
//   last record.
// A malformed table (no term column, an unterminated quote, a language
// column without a code) throws CoreGame::ArgumentException and leaves the
// source as it was. After an import every language is loaded and the term
// dictionary is built; nothing is loaded lazily.
//
// A missing or empty translation reads as empty, or as the term itself when
// the source's missing-translation action is ShowTerm.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Localization {

enum class eMissingTranslationAction : int32_t { Empty = 0, ShowTerm = 1 };

struct LanguageData {
  std::string Name;
  std::string Code;
};

class LanguageSource {
 public:
  explicit LanguageSource(bool isGlobalSource = false) : IsGlobalSource(isGlobalSource) {}

  bool IsGlobalSource = false;
  eMissingTranslationAction OnMissingTranslation = eMissingTranslationAction::Empty;

  void ImportCSV(std::string_view csvText, char separator = ',');
  void ClearAllData();

  bool HasTerm(std::string_view term) const;
  // The translation of `term` in the language `languageCode`, after the
  // missing-translation action; nullopt when the source lacks the term.
  std::optional<std::string> GetTranslation(std::string_view term,
                                            std::string_view languageCode) const;
  // The same text without a copy: a view of the stored translation (or of
  // `term` itself), valid while the source and `term` are unchanged.
  std::optional<std::string_view> TranslationView(std::string_view term,
                                                  std::string_view languageCode) const;

  const std::vector<LanguageData>& Languages() const { return languages; }
  // -1 when the source has no column for the code.
  int32_t GetLanguageIndex(std::string_view languageCode) const;
  size_t TermCount() const { return terms.size(); }
  // Every term, in term order.
  std::vector<std::string> Terms() const;

 private:
  std::vector<LanguageData> languages;
  std::map<std::string, std::vector<std::string>, std::less<>> terms;
};

}  // namespace Localization
