#pragma once
// TemplateDebugView: a full-screen debug page (DebugGui's page: a close row,
// then a scroll area holding DrawContent()). It takes game input while
// shown (DisableGameInput) and closes in the frame the back-quote key is
// released, or by its close button. The drawing helpers put rows into the
// current GUI pass; the buttons return whether they were pressed.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/gui/Gui.h"
#include "view/world/debug/DebugGui.h"
#include "view/world/debug/DebugViewBase.h"

namespace Sources::Debugs::Debugging {

class TemplateDebugView : public DebugViewBase {
 public:
  static inline const glm::vec4 GreenColor = DebugGui::Color32(25, 145, 5, 255);

  bool DisableGameInput() const override { return true; }
  void Draw() override;
  bool CloseTrigger() override;

  virtual float BackgroundTransparency() const { return 0.95f; }

  // Layout values of the screen as it is now.
  static float ScreenWithoutScrollWidth();
  static float ButtonHeight();
  static float ButtonWidth();
  static Engine::GuiStyle TextFieldStyle() { return DebugGui::TextFieldStyle(); }

 protected:
  virtual void DrawContent() = 0;
  virtual void OnClosetContent() { Show(false); }

  bool DrawButton(std::string_view name,
                  glm::vec4 colorButton,
                  const Engine::GuiLayoutOptions& options = {});
  bool DrawButton(std::string_view name, const Engine::GuiLayoutOptions& options = {});
  bool DrawListButton(std::string_view name, const Engine::GuiLayoutOptions& options = {});
  bool DrawButtonToggle(std::string_view name,
                        bool isSelected,
                        const Engine::GuiLayoutOptions& options = {});
  void DrawHeader(std::string_view name, const Engine::GuiLayoutOptions& options = {});
  void DrawLabel(std::string_view label, const Engine::GuiLayoutOptions& options = {});
  void SetBackgroundColor(glm::vec4 color);
  void ResetBackgroundColor();

  glm::vec4 colorButtonToggle = DebugGui::DefaultItemColor;
  glm::vec2 scrollPosition{0.0f};
  glm::vec4 selectedColorButtonToggle = GreenColor;
};

}  // namespace Sources::Debugs::Debugging
