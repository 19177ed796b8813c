#pragma once
// Text lookups and checks shared by UI sources through a using-declaration
// in their anonymous namespace.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "shell/localization/LocalizationManager.h"

namespace CoreGame::UiHelpers {

inline std::string Text(std::string_view id) {
  return Kelvra::Game::LocalizationManager::GetText(id);
}

inline bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace CoreGame::UiHelpers
