#pragma once
// UI_Manager: the scene singleton through which views reach the UI. It
// outlives every reload (it shows the loading screen during one).
//
// - Click latch: the cycle id of the one button whose animated click runs,
//   0 when free. FreeClickedButton frees it only for the id that holds it;
//   a desync (ShowResyncWidget) clears it unconditionally, so the end of a
//   click that was running then frees nothing. The static operations
//   tolerate a destroyed manager (nothing, false).
// - Blocked UI tags: the tags the running narrative stages block, each once,
//   in the order of first addition; every UI_Widget watches the list.
// - The UI is built anew with each manager: the group popups' registers
//   start empty.
// - CalculateStackElementsPositions: centres of a row of equal elements
//   centred on 0; the spacing turns negative (overlap) when they do not fit.
// - Overlays of start-up and reload: the loading screen (on the object the
//   resyncWidget loader holds) is up from each ShowResyncWidget until the
//   next complete-loading event, over the baked background; the privacy,
//   wipe-compensation and system error dialogs are scene references. A
//   missing overlay is skipped.
// - The baked background follows the current screen's BakeBackground and
//   is switched on by the loading screen and off when it goes.
// Its scene-singleton record is the world view's IUI_Manager slot (from its
// creation until it goes), so it sits in one slot: while a test's fake holds
// that slot, no manager reads as alive. It is the IUI_CommonIcons (over the
// common icons storage) while it lives (installed at construction, removed
// when it goes): a widget type is active while its screen widget is; the
// environment editor is the current screen when that screen is the
// editor-screen seam. Main thread only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/AppState.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/FrameStream.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/resources/PrefabLoader.h"
#include "view/ui/shell/UI_CommonIcons.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace GameModels {
class BM_RewardList;
}
namespace CoreGame {
class IUI_LotScreens;
}

namespace CoreGame {

class UI_BakedScreenBackground;
class UI_Screen;
class UI_ScreenWidget;
class UI_ScreensControllerBase;
class UI_Widget;
class IUI_LoadingLevelWidget;

class UI_Manager : public SceneComponentSingleton<UI_Manager, GameBehaviour, IUI_Manager>,
                   public IUI_Manager {
 public:
  using BlockedTags = EventedList<Engine::Object, std::string>;
  using ClickedId = EventedProperty<UI_Manager, uint32_t>;

  using Singleton = SceneComponentSingleton<UI_Manager, GameBehaviour, IUI_Manager>;
  // The scene singleton read from the seam's slot; IUI_Manager::Instance()
  // is the world view's face of the same record.
  using Singleton::Instance;

  UI_Manager();
  ~UI_Manager() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_Manager
  Engine::RectTransform* RootRect() override;
  IUI_ScreenWidget* GetWidgetFrame(eWidgetType widgetType) override;
  IUI_Screen* GetScreenFrame(eScreenType screenType) override;
  void ShowScreen(eScreenType screenType) override { ShowScreen(screenType, true); }
  void ShowPreviousScreen() override;
  // Refused without a screens controller, while it opens no screens, or
  // without a loaded screen of the type.
  bool ShowScreenMountedImpl(eScreenType screenType,
                             const std::function<bool(IUI_Screen&)>& mount) override;
  // The canvas UI-space visual effects go under (scene data), or null.
  Engine::SceneObject* VisualEffectsCanvas() override;
  // The UI camera's screen-to-world point of `screenPosition`, z replaced
  // by 1 (cDefaultZPos); without a UI camera, the screen point itself.
  glm::vec3 ScreenToUIPosition(const glm::vec3& screenPosition) override {
    return ScreenToUIPosition(screenPosition, cDefaultZPos);
  }
  glm::vec3 ScreenToUIPosition(const glm::vec3& screenPosition, float zPosition) const;
  static constexpr float cDefaultZPos = 1.0f;
  bool IsWidgetActive(eWidgetType widgetType) override;
  bool IsHandOpen() override;
  // The canvas group of the whole UI (scene data), or null.
  Engine::CanvasGroup* UICanvasGroup() override { return uiCanvasGroup.Get(); }

  // The click latch, reached through the seam (IUI_Manager's
  // SetClickedButton, FreeClickedButton and IsAnyButtonClicked).
  uint32_t ClickLatch() const override { return clickedButtonId.Value(); }
  void SetClickLatch(uint32_t id) override { clickedButtonId.SetValue(id); }
  static std::vector<float> CalculateStackElementsPositions(int count,
                                                            float containerSize,
                                                            float elementSize,
                                                            float prefferedSpacing);

  IEventedList<Engine::Object, std::string>* BlockedUiTags() override { return &blockedUiTags; }
  // The editor screen is the current screen when it implements the seam;
  // showing it mounts it first (the ready callback), and without a loaded
  // editor screen the edit is logged and does not open.
  IUI_EnvironmentEditorScreen* GetCurrentEnvironmentEditorScreen() override;
  void ShowEnvironmentEditorScreen(
      std::function<void(IUI_EnvironmentEditorScreen&)> readyCallback) override;
  bool IsUiTagBlocked(const std::string& tag) override {
    const auto& tags = blockedUiTags.Elements();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
  IEventedProperty<UI_Manager, uint32_t>& ClickedButtonId() { return clickedButtonId; }
  // The screens controller's current screen type, null without a controller.
  CurrentScreenProperty* CurrentScreen() override;

  void UpdateBlockedUiTags(const std::vector<std::string>& blockedTags);
  // The lot screens the manager installs (IUI_LotScreens) while it lives,
  // made by the factory the screens' folder sets at registration.
  using LotScreensFactory = std::unique_ptr<IUI_LotScreens> (*)();
  static void SetLotScreensFactory(LotScreensFactory factory) { LotScreensFactorySlot() = factory; }
  // The loaded screen widget of a type, or null; the screens controller
  // registers each one when it prepares.
  UI_ScreenWidget* GetScreenWidget(eWidgetType widgetType) const;
  void SetScreenWidget(eWidgetType widgetType, UI_ScreenWidget* widget);

  // Screen facade over the screens controller, which registers itself when
  // it prepares. GetCurrentScreen does not consult its type argument: it
  // answers the current screen whenever that is of class ScreenT.
  UI_ScreensControllerBase* ScreensController() const { return screensController.Target(); }
  void SetScreensController(UI_ScreensControllerBase* controller);
  void ShowScreen(eScreenType screenType, bool isSavePreviousScreen);
  UI_Screen* CurrentScreenPtr() const;
  template <class ScreenT>
  ScreenT* GetCurrentScreen(eScreenType screenType) const {
    (void)screenType;
    return dynamic_cast<ScreenT*>(CurrentScreenPtr());
  }

  // Covers the game while it loads again: the latch is cleared first, the
  // dialogs go, the baked background and the loading screen come up until
  // the next complete-loading event.
  void ShowResyncWidget(eDesyncStateReason resyncReason);
  void HideResyncWidget();
  void ShowPrivacyPolicyWidget(WeakDelegateArgs1<bool> callback) override;
  void ShowWipeCompensationWidget(const GameModels::BM_RewardList& model,
                                  WeakDelegateArgs0 callback);
  // The rewards of the configs as one reward list.
  void ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                  WeakDelegateArgs0 callback) override;
  void ShowSystemErrorWidget(const std::string& alertHeader,
                             const std::string& alertMessage,
                             const std::string& alertButton,
                             bool hideOnAction,
                             WeakDelegateArgs0 alertCallback) override;
  void HideSystemErrorWidget() override;
  // The x and y of the UI camera's screen point of `position`; without a UI
  // camera, the position's own x and y.
  glm::vec2 UIToScreenPosition(const glm::vec3& position) const;
  // The loading screen the resyncWidget loader holds, or null.
  IUI_LoadingLevelWidget* LoadingScreen() const;

 protected:
  void OnConstructed() override;
  void ClearBeforeDestroy() override;

 private:
  void OnScreensControllerReady(UI_ScreensControllerBase& controller);

  WeakCallbacksStorage screenCallbacks;
  std::optional<WeakDelegateArgs1<AppState*>> completeLoadingListener;
  BlockedTags blockedUiTags{this, true};
  ClickedId clickedButtonId{0u, this};
  std::array<WeakRef<UI_ScreenWidget>, cWidgetTypesCount> screenWidgets{};
  WeakRef<UI_ScreensControllerBase> screensController;
  UI_CommonIcons commonIcons;
  std::unique_ptr<IUI_LotScreens> lotScreens;
  static LotScreensFactory& LotScreensFactorySlot() {
    static LotScreensFactory factory = nullptr;
    return factory;
  }
  void UninstallLotScreens();

 public:
  // The main canvas's rectangle; the manager's own when unset.
  Engine::Ref<Engine::RectTransform> rectTransform;
  Engine::Ref<Engine::CanvasGroup> uiCanvasGroup;
  Engine::Ref<Engine::Canvas> visualEffectsCanvas;
  Engine::Ref<UI_BakedScreenBackground> bakedBackground;
  Engine::Ref<CoreGameImpl::PrefabLoader> resyncWidget;
  Engine::Ref<UI_Widget> privacyPolicyWidget;
  Engine::Ref<UI_Widget> wipeCompensationWidget;
  // The system error box: a plain component (IUI_LoadingMessageBoxWidget).
  Engine::Ref<Engine::Component> loadingMessageBoxWidget;
  Engine::Ref<UI_Widget> badConnectionWidget;
};

}  // namespace CoreGame
