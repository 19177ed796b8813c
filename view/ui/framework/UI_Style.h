#pragma once
// UI_Style: a named set of colours (background, content, frame, text) and
// materials an element applies to its graphics. Plain data, authored in the
// styles asset; CreateStyle makes a nameless one from colours at hand.
// MainMaterial / GetMaterial answer an empty name when there is none.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace CoreGame {

class UI_Style {
 public:
  std::string name;
  glm::vec4 backgroundColor{1.0f};
  glm::vec4 contentColor{1.0f};
  glm::vec4 frameColor{1.0f, 1.0f, 1.0f, 0.19f};
  glm::vec4 textColor{1.0f};
  std::vector<std::string> materials;

  const std::string& Name() const { return name; }
  const glm::vec4& BackgroundColor() const { return backgroundColor; }
  const glm::vec4& ContentColor() const { return contentColor; }
  const glm::vec4& FrameColor() const { return frameColor; }
  const glm::vec4& TextColor() const { return textColor; }
  const std::vector<std::string>& Materials() const { return materials; }

  const std::string& MainMaterial() const;
  const std::string& GetMaterial(size_t index) const;

  static UI_Style CreateStyle(const glm::vec4& backgrounColor,
                              const glm::vec4& contentColor,
                              const glm::vec4& frameColor,
                              const glm::vec4& textColor,
                              std::vector<std::string> materials = {});

  // Asset form: {"name": "...", "backgroundColor": [r, g, b, a], ...,
  // "materials": ["..."]}; absent members keep their defaults. Throws
  // nlohmann::json::exception or std::runtime_error on a wrongly typed one.
  static UI_Style FromJson(const nlohmann::json& json);
};

}  // namespace CoreGame
