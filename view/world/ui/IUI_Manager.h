#pragma once
// IUI_Manager: what the world view asks of the scene's UI manager. The UI
// layer's UI_Manager implements it and installs itself while it lives
// (SetInstance with itself, SetInstance(nullptr) when it goes); the seam
// does not own it. Tests install the strict recording fake.
//
// - RootRect: the root UI rectangle; its size is the UI's screen size in
//   canvas units. Null while the UI has none.
// - GetWidgetFrame / GetScreenFrame: the loaded frame of a widget or screen
//   type, shown or not; null when that type has none.
// - ShowScreen: shows the screen of a type, saving the current one as its
//   previous screen; ShowPreviousScreen goes back to it.
// - VisualEffectsCanvas: the node of the canvas that UI-space visual effects
//   are spawned under; null while there is none.
// - ScreenToUIPosition: a screen point (pixels, z as the distance from the
//   UI camera) as a position in UI space, with z replaced by 1.
// - For the gesture router (answers of a UI without them by default): the
//   environment editor screen when it is the current screen, whether a
//   widget type is active, showing the editor screen with a ready callback,
//   and the canvas group of the whole UI (its interactable switch).
// - IsHandOpen: whether the cook's hand is open, the one question everybody
//   asks of it (by default: the frame of widget type Hand is a hand,
//   IUI_HandWidget, that says it is active).
// - IsUiTagBlocked: whether a UI tag is among the blocked ones.
// - CurrentScreen: the screens controller's evented current screen type
//   (none before the first screen); null while the UI has no controller.
//   It lives as long as that controller.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/properties/EventedProperty.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace Engine {
class CanvasGroup;
class Object;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace CoreGame {

class IUI_EnvironmentEditorScreen;

// A widget of the screen table.
class IUI_ScreenWidget {
 public:
  virtual ~IUI_ScreenWidget() = default;
  virtual void ShowWidget(bool show) = 0;
};

// A screen frame.
class IUI_Screen {
 public:
  virtual ~IUI_Screen() = default;
  // Lets the screen forget the model it showed last.
  virtual void ClearOldModel() = 0;
};

class IUI_Manager {
 public:
  using CurrentScreenProperty = IEventedProperty<Engine::Object, std::optional<eScreenType>>;

  virtual ~IUI_Manager() = default;

  static IUI_Manager* Instance() { return instance_; }
  static void SetInstance(IUI_Manager* manager) { instance_ = manager; }

  virtual Engine::RectTransform* RootRect() = 0;
  virtual IUI_ScreenWidget* GetWidgetFrame(eWidgetType widgetType) = 0;
  virtual IUI_Screen* GetScreenFrame(eScreenType screenType) = 0;
  virtual void ShowScreen(eScreenType screenType) = 0;
  virtual void ShowPreviousScreen() = 0;
  virtual Engine::SceneObject* VisualEffectsCanvas() = 0;
  virtual glm::vec3 ScreenToUIPosition(const glm::vec3& screenPosition) = 0;

  virtual IUI_EnvironmentEditorScreen* GetCurrentEnvironmentEditorScreen() { return nullptr; }
  virtual bool IsWidgetActive(eWidgetType widgetType) {
    (void)widgetType;
    return false;
  }
  virtual void ShowEnvironmentEditorScreen(
      std::function<void(IUI_EnvironmentEditorScreen&)> readyCallback) {
    (void)readyCallback;
  }
  virtual Engine::CanvasGroup* UICanvasGroup() { return nullptr; }
  virtual bool IsHandOpen();
  // For the placement editor: whether the UI blocks a tagged control now
  // (tutorials block the editor's cancel).
  virtual bool IsUiTagBlocked(const std::string& tag) {
    (void)tag;
    return false;
  }
  virtual CurrentScreenProperty* CurrentScreen() { return nullptr; }

 private:
  static inline IUI_Manager* instance_ = nullptr;
};

}  // namespace CoreGame
