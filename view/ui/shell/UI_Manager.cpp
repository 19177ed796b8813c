/*
 * Holds the references through which other code reaches screens, widgets, overlays and shared
 * icons, and passes calls on to them. Screen calls go to a weakly held screens controller; widget
 * lookups use an array of weak references indexed by type. OnConstructed installs the icons and
 * lot screens and listens for the coming desync, which leads to ShowResyncWidget and, at the next
 * complete-loading event, to HideResyncWidget. ClearBeforeDestroy and the destructor both take the
 * installed parts out again. An absent controller, widget or overlay is an expected state,
 * answered by null, false or no action.
 */
#include "view/ui/shell/UI_Manager.h"

#include <algorithm>
#include <utility>

#include "config_game/config_reward.pb.h"

#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardList.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/IUI_LoadingLevelWidget.h"
#include "view/ui/shell/IUI_LoadingMessageBoxWidget.h"
#include "view/ui/shell/IUI_PrivacyPolicyWidget.h"
#include "view/ui/shell/IUI_WipeCompensationWidget.h"
#include "view/ui/shell/UI_BakedScreenBackground.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"
#include "view/world/ui/IUI_LotScreens.h"

namespace CoreGame {

UI_Manager::UI_Manager() = default;

UI_Manager::~UI_Manager() {
  // Gone from the seam's slot before anything else goes.
  KillLifeToken();
  screenCallbacks.Dispose();
  commonIcons.Uninstall();
  UninstallLotScreens();
}

// Empties the slot only while it still points at this manager's object, so an instance set by
// someone else stays. The slot is cleared before the object is freed, or it would be left
// dangling. ClearBeforeDestroy and the destructor both call this; the second call finds lotScreens
// null and changes nothing.
void UI_Manager::UninstallLotScreens() {
  if (lotScreens != nullptr && IUI_LotScreens::Instance() == lotScreens.get())
    IUI_LotScreens::SetInstance(nullptr);
  lotScreens.reset();
}

void UI_Manager::Describe(Engine::FieldVisitor& visitor) {
  Singleton::Describe(visitor);
  visitor.Field("rectTransform", rectTransform);
  visitor.Field("uiCanvasGroup", uiCanvasGroup);
  visitor.Field("visualEffectsCanvas", visualEffectsCanvas);
  visitor.Field("bakedBackground", bakedBackground);
  visitor.Field("resyncWidget", resyncWidget);
  visitor.Field("privacyPolicyWidget", privacyPolicyWidget);
  visitor.Field("wipeCompensationWidget", wipeCompensationWidget);
  visitor.Field("loadingMessageBoxWidget", loadingMessageBoxWidget);
  visitor.Field("badConnectionWidget", badConnectionWidget);
}

Engine::SceneObject* UI_Manager::VisualEffectsCanvas() {
  Engine::Canvas* canvas = visualEffectsCanvas.Get();
  return canvas != nullptr ? &canvas->GetSceneObject() : nullptr;
}

// Without a live camera manager or a UI camera the input is used as if it were already a world
// point: (100, 50, 0) with zPosition 1 gives (100, 50, 1). The input's z is passed to the camera,
// but the result's z is zPosition either way.
glm::vec3 UI_Manager::ScreenToUIPosition(const glm::vec3& screenPosition, float zPosition) const {
  const Engine::Camera* uiCamera =
      CameraManager::IsAlive() ? CameraManager::Instance().UiCamera() : nullptr;
  const glm::vec3 world =
      uiCamera != nullptr ? uiCamera->ScreenToWorldPoint(screenPosition) : screenPosition;
  return {world.x, world.y, zPosition};
}

Engine::RectTransform* UI_Manager::RootRect() {
  if (Engine::RectTransform* rect = rectTransform.Get())
    return rect;
  return GetSceneObject().GetRectTransform();
}

IUI_ScreenWidget* UI_Manager::GetWidgetFrame(eWidgetType widgetType) {
  return GetScreenWidget(widgetType);
}

IUI_Screen* UI_Manager::GetScreenFrame(eScreenType screenType) {
  UI_ScreensControllerBase* controller = ScreensController();
  return controller != nullptr ? controller->ScreenAt(static_cast<size_t>(screenType)) : nullptr;
}

bool UI_Manager::IsWidgetActive(eWidgetType widgetType) {
  UI_ScreenWidget* widget = GetScreenWidget(widgetType);
  return widget != nullptr && widget->IsActive().Value();
}

bool UI_Manager::IsHandOpen() {
  // The cook's hand is open only as its own frame says: a shown hand widget
  // without that frame never holds the hand open.
  return IUI_Manager::IsHandOpen();
}

void UI_Manager::ClearBeforeDestroy() {
  Singleton::ClearBeforeDestroy();
  commonIcons.Uninstall();
  UninstallLotScreens();
}

// The row starts at its left edge, -half. Three elements of 20 in 100 with preferred spacing 10:
// the room allows (100 - 60) / 2 = 20, so spacing is 10, the row is 80 wide, half is 40 and the
// centres are -30, 0 and 30. In a container of 50 spacing becomes (50 - 60) / 2 = -5, half is 25
// and the centres are -15, 0 and 15, so the outer edges meet the container's at -25 and 25.
std::vector<float> UI_Manager::CalculateStackElementsPositions(int count,
                                                               float containerSize,
                                                               float elementSize,
                                                               float prefferedSpacing) {
  if (count < 1)
    return {};
  // Handled apart because the spacing below divides by n - 1, which is zero for a single element.
  if (count == 1)
    return {0.0f};
  const float n = static_cast<float>(count);
  const float spacing = std::min(prefferedSpacing, (containerSize - n * elementSize) / (n - 1.0f));
  // Spacing is already capped to fit the container, so this bound matters only for rounding.
  const float half =
      std::min(containerSize * 0.5f, (n * elementSize + spacing * (n - 1.0f)) * 0.5f);
  std::vector<float> positions(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float fi = static_cast<float>(i);
    positions[static_cast<size_t>(i)] = spacing * fi + elementSize * 0.5f + fi * elementSize - half;
  }
  return positions;
}

// Changes the list by difference instead of refilling it, so a tag that stays blocked keeps its
// place and is not taken out in between. Held [a, b] with blocked [c, b, b] drops a, then adds c,
// giving [b, c].
void UI_Manager::UpdateBlockedUiTags(const std::vector<std::string>& blockedTags) {
  blockedUiTags.RemoveAll([&](const std::string& tag) {
    return std::find(blockedTags.begin(), blockedTags.end(), tag) == blockedTags.end();
  });
  for (const std::string& tag : blockedTags) {
    // Searched anew for each tag, so a tag repeated in blockedTags is found the second time and
    // not added twice.
    const auto& held = blockedUiTags.Elements();
    if (std::find(held.begin(), held.end(), tag) == held.end())
      blockedUiTags.Add(tag);
  }
}

glm::vec2 UI_Manager::UIToScreenPosition(const glm::vec3& position) const {
  const Engine::Camera* uiCamera =
      CameraManager::IsAlive() ? CameraManager::Instance().UiCamera() : nullptr;
  const glm::vec3 screen = uiCamera != nullptr ? uiCamera->WorldToScreenPoint(position) : position;
  return {screen.x, screen.y};
}

// Null while the loader has no instance, and also when the instance lacks the loading-level
// component, so callers test the result on each use.
IUI_LoadingLevelWidget* UI_Manager::LoadingScreen() const {
  CoreGameImpl::PrefabLoader* loader = resyncWidget.Get();
  Engine::SceneObject* instance = loader != nullptr ? loader->InstanceRef().Value() : nullptr;
  return instance != nullptr ? instance->GetComponent<IUI_LoadingLevelWidget>() : nullptr;
}

void UI_Manager::ShowResyncWidget(eDesyncStateReason resyncReason) {
  // A click running when the desync came never blocks the next run.
  clickedButtonId.SetValue(0u);
  UI_Widget* privacy = privacyPolicyWidget.Get();
  UI_Widget* wipe = wipeCompensationWidget.Get();
  if (privacy != nullptr)
    privacy->Hide(true);
  if (wipe != nullptr)
    wipe->Hide(true);
  if (privacy != nullptr)
    privacy->ShowWidget(false);
  HideSystemErrorWidget();
  if (UI_BakedScreenBackground* background = bakedBackground.Get())
    background->EnableBakedBackground(true);
  if (IUI_LoadingLevelWidget* loading = LoadingScreen())
    loading->Show(resyncReason);
  // One listener however many desyncs come before the load completes.
  if (completeLoadingListener)
    completeLoadingListener->Dispose();
  completeLoadingListener = AppState::StateCompleteLoadingEvent().AddListener(
      WeakCallbacks(),
      [this](AppState*) {
        // Disposing the listener from within its own call makes it one-shot: a later load that no
        // desync announced does not touch the overlays.
        if (completeLoadingListener)
          completeLoadingListener->Dispose();
        completeLoadingListener.reset();
        HideResyncWidget();
      },
      false);
}

void UI_Manager::HideResyncWidget() {
  if (UI_BakedScreenBackground* background = bakedBackground.Get())
    background->EnableBakedBackground(false);
  if (IUI_LoadingLevelWidget* loading = LoadingScreen())
    loading->Hide();
}

// The widget is shown first, then its dialog takes the callback. Without the widget the callback
// is dropped uncalled.
void UI_Manager::ShowPrivacyPolicyWidget(WeakDelegateArgs1<bool> callback) {
  UI_Widget* widget = privacyPolicyWidget.Get();
  if (widget == nullptr)
    return;
  widget->ShowWidget(true);
  if (auto* dialog = dynamic_cast<IUI_PrivacyPolicyWidget*>(widget))
    dialog->Show(std::move(callback));
}

void UI_Manager::ShowWipeCompensationWidget(const std::vector<config_game::Reward>& rewards,
                                            WeakDelegateArgs0 callback) {
  // The list is local and goes when this call returns, so the dialog must take what it needs from
  // it during Show.
  GameModels::BM_RewardList list;
  for (const config_game::Reward& reward : rewards)
    list.AddReward(&reward, true);
  ShowWipeCompensationWidget(list, std::move(callback));
}

void UI_Manager::ShowWipeCompensationWidget(const GameModels::BM_RewardList& model,
                                            WeakDelegateArgs0 callback) {
  UI_Widget* widget = wipeCompensationWidget.Get();
  if (widget == nullptr)
    return;
  widget->ShowWidget(true);
  if (auto* dialog = dynamic_cast<IUI_WipeCompensationWidget*>(widget))
    dialog->Show(model, std::move(callback));
}

void UI_Manager::ShowSystemErrorWidget(const std::string& alertHeader,
                                       const std::string& alertMessage,
                                       const std::string& alertButton,
                                       bool hideOnAction,
                                       WeakDelegateArgs0 alertCallback) {
  // The reference is to a plain component, so the cast finds the interface. dynamic_cast of a null
  // pointer yields null, which covers an unset reference too.
  if (auto* box = dynamic_cast<IUI_LoadingMessageBoxWidget*>(loadingMessageBoxWidget.Get()))
    box->Show(alertHeader, alertMessage, alertButton, hideOnAction, std::move(alertCallback));
}

void UI_Manager::HideSystemErrorWidget() {
  if (auto* box = dynamic_cast<IUI_LoadingMessageBoxWidget*>(loadingMessageBoxWidget.Get()))
    box->Hide();
}

// A type beyond the array answers null; a negative value turns into a huge size_t and fails the
// same test. The weak reference does not own the widget, so a destroyed one also reads as null.
UI_ScreenWidget* UI_Manager::GetScreenWidget(eWidgetType widgetType) const {
  const auto index = static_cast<size_t>(widgetType);
  return index < screenWidgets.size() ? screenWidgets[index].Target() : nullptr;
}

void UI_Manager::SetScreenWidget(eWidgetType widgetType, UI_ScreenWidget* widget) {
  const auto index = static_cast<size_t>(widgetType);
  if (index < screenWidgets.size())
    screenWidgets[index] = WeakRef<UI_ScreenWidget>(widget);
}

// Registering the same controller again changes nothing, so its listener is not added twice. For
// another controller the callbacks are cleared first, so screen changes of the old one no longer
// drive the background; null does just the clearing.
void UI_Manager::SetScreensController(UI_ScreensControllerBase* controller) {
  if (controller == screensController.Target())
    return;
  screensController = WeakRef<UI_ScreensControllerBase>(controller);
  screenCallbacks.Clear();
  if (controller != nullptr)
    OnScreensControllerReady(*controller);
}

void UI_Manager::OnScreensControllerReady(UI_ScreensControllerBase& controller) {
  // Full-screen screens freeze the scene behind them; others let it run.
  controller.CurrentScreenPtr().ChangeEvent().AddListener(
      screenCallbacks, [this](IEventedProperty<Engine::Object, UI_Screen*>* property) {
        UI_Screen* screen = property->Value();
        // With no current screen the background keeps the state the last one gave it.
        if (screen == nullptr)
          return;
        if (UI_BakedScreenBackground* background = bakedBackground.Get())
          background->EnableBakedBackground(screen->BakeBackground());
      });
}

void UI_Manager::ShowScreen(eScreenType screenType, bool isSavePreviousScreen) {
  if (UI_ScreensControllerBase* controller = ScreensController())
    controller->ShowScreen(screenType, isSavePreviousScreen);
}

// The controller and the target are checked before mount runs, so a refused request leaves the
// target unmounted. Mount comes before ShowScreen, so the screen has its data when it is shown,
// and a mount answering false leaves the current screen in place. True means that mount agreed and
// the show was asked for, no more.
bool UI_Manager::ShowScreenMountedImpl(eScreenType screenType,
                                       const std::function<bool(IUI_Screen&)>& mount) {
  UI_ScreensControllerBase* controller = ScreensController();
  if (controller == nullptr || controller->IsOpeningScreenDisabled())
    return false;
  UI_Screen* target = controller->ScreenAt(static_cast<size_t>(screenType));
  if (target == nullptr || !mount(*target))
    return false;
  controller->ShowScreen(screenType);
  return true;
}

void UI_Manager::ShowPreviousScreen() {
  if (UI_ScreensControllerBase* controller = ScreensController())
    controller->ShowPreviousScreen();
}

// The property belongs to the controller, so the pointer must not be kept longer than the
// controller lives.
IUI_Manager::CurrentScreenProperty* UI_Manager::CurrentScreen() {
  UI_ScreensControllerBase* controller = ScreensController();
  return controller != nullptr ? &controller->CurrentScreenTypeProperty() : nullptr;
}

UI_Screen* UI_Manager::CurrentScreenPtr() const {
  UI_ScreensControllerBase* controller = ScreensController();
  return controller != nullptr ? controller->CurrentScreenPtr().Value() : nullptr;
}

IUI_EnvironmentEditorScreen* UI_Manager::GetCurrentEnvironmentEditorScreen() {
  return dynamic_cast<IUI_EnvironmentEditorScreen*>(CurrentScreenPtr());
}

// The screen is checked before anything opens: with no editor at the EnvEditor index, the call
// ends in the log and readyCallback is not run.
void UI_Manager::ShowEnvironmentEditorScreen(
    std::function<void(IUI_EnvironmentEditorScreen&)> readyCallback) {
  UI_ScreensControllerBase* controller = ScreensController();
  if (controller != nullptr && dynamic_cast<IUI_EnvironmentEditorScreen*>(controller->ScreenAt(
                                   static_cast<size_t>(eScreenType::EnvEditor))) != nullptr) {
    controller->ShowScreen(eScreenType::EnvEditor,
                           [callback = std::move(readyCallback)](UI_Screen* screen) {
                             // Cast again because the controller hands over a plain UI_Screen. An
                             // empty callback is allowed; the screen is shown without it.
                             auto* editor = dynamic_cast<IUI_EnvironmentEditorScreen*>(screen);
                             if (editor != nullptr && callback)
                               callback(*editor);
                           });
    return;
  }
  LogManager::GetLogger("UI_Manager")
      ->Error("No environment editor screen to show; the edit does not open.");
}

void UI_Manager::OnConstructed() {
  Singleton::OnConstructed();
  commonIcons.Install();
  // The factory pointer is null until SetLotScreensFactory is called, so it must be set before the
  // manager is constructed, or no lot screens are installed. The manager owns the object it makes,
  // while the slot gets a bare pointer.
  if (LotScreensFactory factory = LotScreensFactorySlot()) {
    lotScreens = factory();
    IUI_LotScreens::SetInstance(lotScreens.get());
  }
  // Popups queued by a UI that is gone must not hold up the new one.
  UI_ScreenWidget::ResetGroupRegisters();
  // Listens to the event that prepares the desync, so the cover goes up at that stage and not when
  // loading ends.
  AppState::StatePrepareToDesyncEvent().AddListener(
      WeakCallbacks(), [this](AppState*, eDesyncStateReason reason) { ShowResyncWidget(reason); },
      false);
}

}  // namespace CoreGame
