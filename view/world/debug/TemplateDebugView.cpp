/*
 * Supplies the frame and the row helpers for full-screen debug pages. Draw hands the derived
 * class's DrawContent to DebugGui's page layout, and DrawContent in turn calls the helpers to add
 * rows. The background colour is state of the current GUI, so helpers that tint a row set it just
 * before and reset it right after.
 */
#include "view/world/debug/TemplateDebugView.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace Sources::Debugs::Debugging {

void TemplateDebugView::Draw() {
  DebugGui::DrawContentViewScreen(
      scrollPosition, [this] { DrawContent(); }, [this] { OnClosetContent(); },
      BackgroundTransparency());
}

// With no current event system the key is not read and this reports false; the page's close button
// does not depend on it.
bool TemplateDebugView::CloseTrigger() {
  Engine::EventSystem* events = Engine::EventSystem::Current();
  return events != nullptr && events->GetInput().GetKeyUp(Engine::KeyCode::BackQuote);
}

// Leaves a tenth of the screen width for the scroll bar: 1920 gives 1728.
float TemplateDebugView::ScreenWithoutScrollWidth() {
  const auto width = static_cast<float>(Engine::Screen::Width());
  return width - width * 0.1f;
}

float TemplateDebugView::ButtonHeight() {
  return static_cast<float>(Engine::Screen::Height()) * 0.08f;
}

// Three such buttons fill nine tenths of the usable width: at 1728 each is 518.4 wide, leaving
// room for gaps.
float TemplateDebugView::ButtonWidth() {
  return ScreenWithoutScrollWidth() * 0.3f;
}

// Returns false without a current GUI, as if not pressed. The result is held in a local so that
// the colour is reset before the caller acts on the press.
bool TemplateDebugView::DrawButton(std::string_view name,
                                   glm::vec4 colorButton,
                                   const Engine::GuiLayoutOptions& options) {
  Engine::Gui* gui = Engine::Gui::Current();
  if (gui == nullptr)
    return false;
  SetBackgroundColor(colorButton);
  const bool pressed = gui->LayoutButton(name, DebugGui::CheatButton(), options);
  ResetBackgroundColor();
  return pressed;
}

bool TemplateDebugView::DrawButton(std::string_view name, const Engine::GuiLayoutOptions& options) {
  return DrawButton(name, DebugGui::DefaultItemColor, options);
}

// Works like DrawButton with the default colour, but in the list style.
bool TemplateDebugView::DrawListButton(std::string_view name,
                                       const Engine::GuiLayoutOptions& options) {
  Engine::Gui* gui = Engine::Gui::Current();
  if (gui == nullptr)
    return false;
  SetBackgroundColor(DebugGui::DefaultItemColor);
  const bool pressed = gui->LayoutButton(name, DebugGui::ListButton(), options);
  ResetBackgroundColor();
  return pressed;
}

// Keeps no state of its own: the caller stores the selection, flips it when this returns true, and
// passes it in again on the next pass.
bool TemplateDebugView::DrawButtonToggle(std::string_view name,
                                         bool isSelected,
                                         const Engine::GuiLayoutOptions& options) {
  return DrawButton(name, isSelected ? selectedColorButtonToggle : colorButtonToggle, options);
}

// A label in the button style with the selected colour, so it lines up with the buttons but
// reports no press.
void TemplateDebugView::DrawHeader(std::string_view name, const Engine::GuiLayoutOptions& options) {
  Engine::Gui* gui = Engine::Gui::Current();
  if (gui == nullptr)
    return;
  SetBackgroundColor(DebugGui::DefaultSelectedItemColor);
  gui->LayoutLabel(name, DebugGui::CheatButton(), options);
  ResetBackgroundColor();
}

void TemplateDebugView::DrawLabel(std::string_view label, const Engine::GuiLayoutOptions& options) {
  if (Engine::Gui* gui = Engine::Gui::Current())
    gui->LayoutLabel(label, DebugGui::Label(), options);
}

// The alpha comes from BackgroundTransparency(), which Draw also passes to the page, so one
// override changes page and rows together.
void TemplateDebugView::SetBackgroundColor(glm::vec4 color) {
  if (Engine::Gui* gui = Engine::Gui::Current())
    gui->SetBackgroundColor(DebugGui::SetAlpha(color, BackgroundTransparency()));
}

// Sets opaque white rather than the colour that was active before. A caller that tints several
// rows itself must set its colour again after each DrawButton, DrawListButton or DrawHeader.
void TemplateDebugView::ResetBackgroundColor() {
  if (Engine::Gui* gui = Engine::Gui::Current())
    gui->SetBackgroundColor(glm::vec4(1.0f));
}

}  // namespace Sources::Debugs::Debugging
