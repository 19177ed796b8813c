/*
 * Loads the colour style table from JSON and looks styles up by a linear scan in file order, so
 * with duplicate types the earlier entry wins.
 */
#include "view/world/toolkit/UI_ColorStylesStorage.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace CoreGame {

namespace {

// A wrong shape or count throws std::runtime_error, while a string among the four throws
// nlohmann's own type error.
glm::vec4 ReadColor(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4)
    throw std::runtime_error("a colour is four numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace

const UI_ColorStyle* UI_ColorStylesStorage::FindFirst(eColorStyleType type) const {
  for (const UI_ColorStyle& style : colorStyles) {
    if (style.colorStyleType == type)
      return &style;
  }
  return nullptr;
}

void UI_ColorStylesStorage::ReadJson(const nlohmann::json& json) {
  // Clearing ends the life of the entries, so pointers from FindFirst must not be kept across a
  // reload.
  colorStyles.clear();
  if (!json.contains("colorStyles"))
    return;
  for (const auto& s : json.at("colorStyles")) {
    UI_ColorStyle style;
    // A missing type reads as 0, NotSpecified; the number is cast without a range check, so
    // unknown values are stored as they are.
    style.colorStyleType = static_cast<eColorStyleType>(s.value("colorStyleType", 0));
    if (s.contains("backgroundMainColor"))
      style.backgroundMainColor = ReadColor(s.at("backgroundMainColor"));
    if (s.contains("backgroundDarkColor"))
      style.backgroundDarkColor = ReadColor(s.at("backgroundDarkColor"));
    colorStyles.push_back(style);
  }
}

}  // namespace CoreGame
