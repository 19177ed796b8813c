#pragma once
// Language names for the chooser and the settings screen.
// - LanguageChooserCodes: the supported codes in order, plus "tech" last
//   when the technical language is switched on.
// - LanguageLabel: the entry's LanguageNameKey (a text id to localise),
//   else the bare code, shown as it stands.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_languages.pb.h"

namespace ViewRules {

inline constexpr std::string_view TechLanguageCode = "tech";

std::vector<std::string> LanguageChooserCodes(std::span<const std::string> supportedLanguages,
                                              bool techLanguageOn);

struct LanguageLabelText {
  std::string Value;
  bool IsTextId = false;
};
LanguageLabelText LanguageLabel(const client_view_data::ViewData_Languages& languages,
                                std::string_view code);

}  // namespace ViewRules
