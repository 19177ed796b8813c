/*
 * Builds styles from colours at hand or from JSON and looks up their materials by index. Reading
 * starts from a default style and overwrites just the members present, so the defaults in the
 * header apply to partial assets.
 */
#include "view/ui/framework/UI_Style.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace CoreGame {

namespace {

// The getters return references, so the empty name needs storage that outlives the call.
const std::string& NoMaterial() {
  static const std::string none;
  return none;
}

glm::vec4 ReadColor(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4)
    throw std::runtime_error("a colour is four numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// An absent key leaves the target untouched. A key that is present but null is not skipped:
// ReadColor throws on it, as on an array of three numbers.
void ReadColorInto(const nlohmann::json& json, const char* key, glm::vec4& into) {
  if (json.contains(key))
    into = ReadColor(json.at(key));
}

}  // namespace

const std::string& UI_Style::MainMaterial() const {
  return GetMaterial(0);
}

// Any index past the end gives the empty name, so MainMaterial works on a style without materials.
const std::string& UI_Style::GetMaterial(size_t index) const {
  return index < materials.size() ? materials[index] : NoMaterial();
}

UI_Style UI_Style::CreateStyle(const glm::vec4& backgrounColor,
                               const glm::vec4& contentColor,
                               const glm::vec4& frameColor,
                               const glm::vec4& textColor,
                               std::vector<std::string> materials) {
  UI_Style style;
  style.backgroundColor = backgrounColor;
  style.contentColor = contentColor;
  style.frameColor = frameColor;
  style.textColor = textColor;
  style.materials = std::move(materials);
  return style;
}

UI_Style UI_Style::FromJson(const nlohmann::json& json) {
  UI_Style style;
  // This read also rejects JSON that is not an object: value() throws there, while contains()
  // would just answer false and leave a default style.
  style.name = json.value("name", std::string());
  ReadColorInto(json, "backgroundColor", style.backgroundColor);
  ReadColorInto(json, "contentColor", style.contentColor);
  ReadColorInto(json, "frameColor", style.frameColor);
  ReadColorInto(json, "textColor", style.textColor);
  if (json.contains("materials"))
    style.materials = json.at("materials").get<std::vector<std::string>>();
  return style;
}

}  // namespace CoreGame
