#pragma once
// RecordingWorldUiManager: the strict recording fake of the world view's UI
// manager seam. Installs itself for its life. Calls are journalled
// ("show screen 3", "show previous screen", "widget 5", "screen 3",
// "VisualEffectsCanvas", "ScreenToUIPosition"); a frame asked for that the
// test did not add, a root rectangle asked for without one, or a canvas or
// conversion the test did not allow (Allow...), fails the test.
// For the gesture router: the current editor screen, the active widget
// types and the UI's canvas group are plain fields (asked quietly); showing
// the editor screen is journalled ("show env editor") and calls back at
// once with editorScreen when there is one. Blocked UI tags are a plain
// field too, and so is the current screen (ownerless; absent while
// hasScreensController is false). The click latch is kept, as the real
// manager keeps it, only with keepClickLatch (else it stays free).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/world/ui/IUI_Manager.h"

namespace WorldViewTest {

class RecordingWorldUiManager final : public CoreGame::IUI_Manager {
 public:
  RecordingWorldUiManager() { SetInstance(this); }
  ~RecordingWorldUiManager() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  RecordingWorldUiManager(const RecordingWorldUiManager&) = delete;
  RecordingWorldUiManager& operator=(const RecordingWorldUiManager&) = delete;

  Engine::RectTransform* RootRect() override {
    if (root == nullptr)
      ADD_FAILURE() << "unexpected RootRect: the test set no root rectangle";
    return root;
  }
  CoreGame::IUI_ScreenWidget* GetWidgetFrame(CoreGame::eWidgetType widgetType) override {
    const int type = static_cast<int>(widgetType);
    journal.push_back("widget " + std::to_string(type));
    auto it = widgets.find(type);
    if (it == widgets.end()) {
      ADD_FAILURE() << "unexpected GetWidgetFrame(" << type << ")";
      return nullptr;
    }
    return it->second;
  }
  CoreGame::IUI_Screen* GetScreenFrame(CoreGame::eScreenType screenType) override {
    const int type = static_cast<int>(screenType);
    journal.push_back("screen " + std::to_string(type));
    auto it = screens.find(type);
    if (it == screens.end()) {
      ADD_FAILURE() << "unexpected GetScreenFrame(" << type << ")";
      return nullptr;
    }
    return it->second;
  }
  void ShowScreen(CoreGame::eScreenType screenType) override {
    journal.push_back("show screen " + std::to_string(static_cast<int>(screenType)));
  }
  void ShowPreviousScreen() override { journal.push_back("show previous screen"); }

  void AllowCanvas(Engine::SceneObject* canvas) {
    canvasAllowed = true;
    canvasNode = canvas;
  }
  // Screen points come back scaled by `scale`, z set to 1.
  void AllowScreenToUI(float scale) {
    screenToUIAllowed = true;
    screenScale = scale;
  }
  Engine::SceneObject* VisualEffectsCanvas() override {
    journal.push_back("VisualEffectsCanvas");
    if (!canvasAllowed)
      ADD_FAILURE() << "unexpected VisualEffectsCanvas";
    return canvasNode;
  }
  glm::vec3 ScreenToUIPosition(const glm::vec3& screen) override {
    journal.push_back("ScreenToUIPosition");
    if (!screenToUIAllowed)
      ADD_FAILURE() << "unexpected ScreenToUIPosition";
    return {screen.x * screenScale, screen.y * screenScale, 1.0f};
  }

  CoreGame::IUI_EnvironmentEditorScreen* GetCurrentEnvironmentEditorScreen() override {
    return currentEditorScreen;
  }
  bool IsWidgetActive(CoreGame::eWidgetType widgetType) override {
    return activeWidgets.contains(static_cast<int>(widgetType));
  }
  // The added hand frame's answer (asked as GetWidgetFrame is), else
  // quietly whether the Hand type is among the active widgets.
  bool IsHandOpen() override {
    if (widgets.contains(static_cast<int>(CoreGame::eWidgetType::Hand)))
      return IUI_Manager::IsHandOpen();
    return activeWidgets.contains(static_cast<int>(CoreGame::eWidgetType::Hand));
  }
  void ShowEnvironmentEditorScreen(
      std::function<void(CoreGame::IUI_EnvironmentEditorScreen&)> readyCallback) override {
    journal.push_back("show env editor");
    if (editorScreen != nullptr) {
      currentEditorScreen = editorScreen;
      readyCallback(*editorScreen);
    }
  }
  Engine::CanvasGroup* UICanvasGroup() override { return canvasGroup; }
  bool IsUiTagBlocked(const std::string& tag) override { return blockedTags.contains(tag); }
  CurrentScreenProperty* CurrentScreen() override {
    return hasScreensController ? &currentScreen : nullptr;
  }
  uint32_t ClickLatch() const override { return keepClickLatch ? clickLatch : 0u; }
  void SetClickLatch(uint32_t id) override {
    if (keepClickLatch)
      clickLatch = id;
  }

  Engine::RectTransform* root = nullptr;
  CoreGame::IUI_EnvironmentEditorScreen* editorScreen = nullptr;
  CoreGame::IUI_EnvironmentEditorScreen* currentEditorScreen = nullptr;
  std::set<int> activeWidgets;
  std::set<std::string> blockedTags;
  Engine::CanvasGroup* canvasGroup = nullptr;
  std::map<int, CoreGame::IUI_ScreenWidget*> widgets;
  std::map<int, CoreGame::IUI_Screen*> screens;
  std::vector<std::string> journal;
  bool hasScreensController = true;
  bool keepClickLatch = false;
  uint32_t clickLatch = 0;
  CoreGame::EventedProperty<Engine::Object, std::optional<CoreGame::eScreenType>> currentScreen{
      std::nullopt, nullptr};

 private:
  bool canvasAllowed = false;
  bool screenToUIAllowed = false;
  Engine::SceneObject* canvasNode = nullptr;
  float screenScale = 1.0f;
};

}  // namespace WorldViewTest
