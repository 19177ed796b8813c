#pragma once
// LocalizationPackage: the localisation package the game reads its texts
// from: an ordered list of language sources and the current language code.
//
// - A new package holds one empty global source (the game's language table,
//   which the localisation loading step fills with ImportCSV).
// - GetTranslation(term) asks the sources in order; the first that has the
//   term answers (after its missing-translation action), so a missing or
//   empty translation in that source reads as empty unless it shows terms.
//   No source with the term: empty.
// - With fixForRtl and a right-to-left current language (Arabic, Persian,
//   Hebrew, Urdu and the like, RtlFix), each line is put into display order
//   for a left-to-right renderer: characters reversed, while runs of digits,
//   rich-text tags "<...>" and placeholders "{...}" keep their inner order.
// - HasTerm: whether any source has the term, whatever its translations.
// - A source added for a while (a screen's own table) is taken back with
//   RemoveSource.
// - Default(): the process-wide package; Current() is the installed one (a
//   test's, through SetCurrent, non-owning) or the default.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/localization/LanguageSource.h"

namespace Localization {

class LocalizationPackage {
 public:
  LocalizationPackage();

  static LocalizationPackage& Default();
  static LocalizationPackage& Current();
  static void SetCurrent(LocalizationPackage* package);

  void SetCurrentLanguageCode(std::string_view code) { currentLanguageCode = code; }
  const std::string& CurrentLanguageCode() const { return currentLanguageCode; }

  std::string GetTranslation(std::string_view term, bool fixForRtl = true) const;
  // The same text written into `into`, whose storage is kept (`term` must
  // not view `into`).
  void GetTranslation(std::string_view term, bool fixForRtl, std::string& into) const;
  bool HasTerm(std::string_view term) const;

  LanguageSource& AddSource(std::unique_ptr<LanguageSource> source);
  // Takes `source` out of the list and hands it back; null when the package
  // does not hold it.
  std::unique_ptr<LanguageSource> RemoveSource(const LanguageSource& source);
  const std::vector<std::unique_ptr<LanguageSource>>& Sources() const { return sources; }
  std::vector<LanguageSource*> GlobalSources() const;

  static bool IsRightToLeft(std::string_view languageCode);
  static std::string RtlFix(std::string_view text);

 private:
  std::vector<std::unique_ptr<LanguageSource>> sources;
  std::string currentLanguageCode;

  static LocalizationPackage* current;
};

}  // namespace Localization
