#pragma once
// UI_ColorStylesStorage: the table of UI colour styles, a settings asset
// (UI_ColorStylesStorage::Instance(), at
// "App/SingletonsData/UI_ColorStylesStorage"). One entry per style type is
// expected; FindFirst answers the first entry of a type (null when the
// table lacks it; the style setter reports that).
//
// Asset form: {"colorStyles": [{"colorStyleType": 1,
// "backgroundMainColor": [r, g, b, a], "backgroundDarkColor": [r, g, b, a]}]}
// (colours as four 32-bit floats). Main thread only.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/SettingsAssetSingleton.h"

namespace CoreGame {

enum class eColorStyleType : int32_t {
  NotSpecified = 0,
  GreenLight = 1,
  GreenDark = 2,
  YellowLight = 3,
  YellowDark = 4,
  PinkDark = 5,
  BrownLight = 6,
  BrownDark = 7,
  GrayLight = 8,
  GrayDark = 9,
};

struct ColorStyleTypeExtension {
  static bool IsNotSpecified(eColorStyleType type) { return type == eColorStyleType::NotSpecified; }
};

class UI_ColorStyle {
 public:
  eColorStyleType colorStyleType = eColorStyleType::NotSpecified;
  glm::vec4 backgroundMainColor{0.0f};
  glm::vec4 backgroundDarkColor{0.0f};

  eColorStyleType ColorStyleType() const { return colorStyleType; }
  const glm::vec4& BackgroundMainColor() const { return backgroundMainColor; }
  const glm::vec4& BackgroundDarkColor() const { return backgroundDarkColor; }
};

class UI_ColorStylesStorage final : public SettingsAssetSingleton<UI_ColorStylesStorage> {
 public:
  std::vector<UI_ColorStyle> colorStyles;

  ~UI_ColorStylesStorage() override { KillLifeToken(); }

  const std::vector<UI_ColorStyle>& ColorStyles() const { return colorStyles; }
  const UI_ColorStyle* FindFirst(eColorStyleType type) const;

  // Throws nlohmann::json::exception on a wrongly typed member.
  void ReadJson(const nlohmann::json& json) override;
};

}  // namespace CoreGame
