#pragma once
// DebugGui: the developer overlay's fixed palette, its styles (copies of
// the GUI skin's, sized from the screen when asked for) and the full-screen
// page with a close row and a scroll area. Every drawing call works on the
// current runtime's GUI pass (Engine::Gui::Current()) and does nothing
// without one. Main thread only.
#include <functional>

#include <glm/glm.hpp>

#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"

namespace Sources::Debugs::Debugging {

class DebugGui {
 public:
  static glm::vec4 Color32(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
  }

  static inline const glm::vec4 BackgroundColor = Color32(49, 49, 49, 255);
  static inline const glm::vec4 DefaultItemColor = Color32(55, 55, 55, 255);
  static inline const glm::vec4 DefaultSelectedItemColor = Color32(95, 75, 139, 255);
  static inline const glm::vec4 LookAtMeColor = Color32(240, 67, 58, 255);

  // A 1 x 1 texture of the colour (textures repeat when stretched).
  static Engine::Texture Create1X1Texture(glm::vec4 color);
  static const Engine::Texture& White1X1();
  static const Engine::Texture& BackgroundTexture();
  static const Engine::Texture& ItemTexture();
  static const Engine::Texture& ThumbTexture();

  static Engine::GuiStyle TextFieldStyle();
  static Engine::GuiStyle CheatButton();
  static Engine::GuiStyle ListButton();
  static Engine::GuiStyle Label();
  static Engine::GuiStyle VerticalScrollbar();
  static Engine::GuiStyle VerticalScrollbarThumb();
  static float VerticalScrollWidth();

  static glm::vec4 SetAlpha(glm::vec4 color, float alpha) {
    return {color.r, color.g, color.b, alpha};
  }

  static void DrawContentViewScreen(glm::vec2& scrollPosition,
                                    const std::function<void()>& contentCallback,
                                    const std::function<void()>& closeCallback,
                                    float transparency);
};

}  // namespace Sources::Debugs::Debugging
