/*
 * Builds the list of language codes for the chooser and the label for a single code.
 */
#include "schemas/view_rules/LanguageViewNames.h"

namespace ViewRules {

std::vector<std::string> LanguageChooserCodes(std::span<const std::string> supportedLanguages,
                                              bool techLanguageOn) {
  std::vector<std::string> codes(supportedLanguages.begin(), supportedLanguages.end());
  if (techLanguageOn)
    codes.emplace_back(TechLanguageCode);
  return codes;
}

LanguageLabelText LanguageLabel(const client_view_data::ViewData_Languages& languages,
                                std::string_view code) {
  auto it = languages.languagesdata().find(std::string(code));
  // An unknown code is no error: the code itself becomes the label, and IsTextId false tells the
  // caller not to localise it.
  if (it == languages.languagesdata().end())
    return {std::string(code), false};
  return {it->second.languagenamekey(), true};
}

}  // namespace ViewRules
