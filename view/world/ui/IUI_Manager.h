#pragma once
// IUI_Manager: what the world view, the UI's own framework and controls
// below its manager, and the app's start-up ask of the scene's UI manager.
// The UI layer's UI_Manager implements it; this slot is its scene-singleton
// record (held weakly, from its creation until it goes). Tests install the
// strict recording fake (held as a plain pointer until it uninstalls).
//
// - RootRect: the root UI rectangle; its size is the UI's screen size in
//   canvas units. Null while the UI has none.
// - GetWidgetFrame / GetScreenFrame: the loaded frame of a widget or screen
//   type, shown or not; null when that type has none.
// - ShowScreen: shows the screen of a type, saving the current one as its
//   previous screen; ShowPreviousScreen goes back to it.
// - ShowScreenMounted<Frame>(type, subject...): a screen with a subject.
//   The frame of the type, seen as Frame, gets MountData(subject...) before
//   the screen starts showing, so it never shows without its data. When
//   opening is refused (no frame of that type, a frame of another kind, or
//   a UI that opens no screen now) neither happens; false then. A mount that
//   throws leaves the current screen as it was.
// - ShowWidgetMounted<Frame>(type, subject...): the same for a widget frame:
//   MountData(subject...), then ShowWidget(true); neither, and false, when
//   the type has no frame of that kind.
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
// - BlockedUiTags: the blocked tags as an evented list (null: none kept).
// - The click latch: the cycle id of the one button whose animated click
//   runs, 0 when free (a UI without it keeps none).
// - For the app's start-up and loading (a UI without them shows nothing):
//   ShowSystemErrorWidget, one alert with a header, a message and one
//   button; the button and the close button both run `alertCallback` (a
//   weak delegate: a dead one is skipped), and hide the box only with
//   `hideOnAction`. HideSystemErrorWidget: hiding a box that is not shown
//   does nothing. ShowWipeCompensationWidget lists `rewards`; `closed` runs
//   once when the player closes the widget. ShowPrivacyPolicyWidget:
//   `answer` receives true when the player accepts.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/SeamSlot.h"
#include "core/events/WeakDelegate.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace Engine {
class CanvasGroup;
class Object;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace config_game {
class Reward;
}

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

  static IUI_Manager* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual Engine::RectTransform* RootRect() = 0;
  virtual IUI_ScreenWidget* GetWidgetFrame(eWidgetType widgetType) = 0;
  virtual IUI_Screen* GetScreenFrame(eScreenType screenType) = 0;
  virtual void ShowScreen(eScreenType screenType) = 0;
  virtual void ShowPreviousScreen() = 0;

  template <class Frame, class... Subject>
  bool ShowScreenMounted(eScreenType screenType, Subject&&... subject) {
    return ShowScreenMountedImpl(screenType, [&](IUI_Screen& screen) {
      auto* frame = dynamic_cast<Frame*>(&screen);
      if (frame == nullptr)
        return false;
      frame->MountData(std::forward<Subject>(subject)...);
      return true;
    });
  }
  template <class Frame, class... Subject>
  bool ShowWidgetMounted(eWidgetType widgetType, Subject&&... subject) {
    IUI_ScreenWidget* widget = GetWidgetFrame(widgetType);
    auto* frame = dynamic_cast<Frame*>(widget);
    if (frame == nullptr)
      return false;
    frame->MountData(std::forward<Subject>(subject)...);
    widget->ShowWidget(true);
    return true;
  }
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
  virtual IEventedList<Engine::Object, std::string>* BlockedUiTags() { return nullptr; }
  virtual void ShowSystemErrorWidget(const std::string& alertHeader,
                                     const std::string& alertMessage,
                                     const std::string& alertButton,
                                     bool hideOnAction,
                                     WeakDelegate<> alertCallback) {
    (void)alertHeader, (void)alertMessage, (void)alertButton, (void)hideOnAction;
    (void)alertCallback;
  }
  virtual void HideSystemErrorWidget() {}
  virtual void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                          WeakDelegate<> closed) {
    (void)rewards, (void)closed;
  }
  virtual void ShowPrivacyPolicyWidget(WeakDelegate<bool> answer) { (void)answer; }
  // The untyped step of ShowScreenMounted: `mount` answers false to refuse.
  // By default: the frame of GetScreenFrame, mounted, then ShowScreen.
  virtual bool ShowScreenMountedImpl(eScreenType screenType,
                                     const std::function<bool(IUI_Screen&)>& mount);
  virtual uint32_t ClickLatch() const { return 0u; }
  virtual void SetClickLatch(uint32_t gameCycleUniqueId) { (void)gameCycleUniqueId; }

  // The installed manager's click latch; FreeClickedButton frees it only
  // for the id that holds it. With none installed the latch is free.
  static void SetClickedButton(uint32_t gameCycleUniqueId) {
    if (IUI_Manager* m = Instance())
      m->SetClickLatch(gameCycleUniqueId);
  }
  static void FreeClickedButton(uint32_t gameCycleUniqueId) {
    IUI_Manager* m = Instance();
    if (m != nullptr && m->ClickLatch() == gameCycleUniqueId)
      m->SetClickLatch(0u);
  }
  static bool IsAnyButtonClicked() {
    const IUI_Manager* m = Instance();
    return m != nullptr && m->ClickLatch() != 0u;
  }

 private:
  static CoreGame::SeamSlot<IUI_Manager>& Slot() {
    static CoreGame::SeamSlot<IUI_Manager> slot;
    return slot;
  }
};

}  // namespace CoreGame
