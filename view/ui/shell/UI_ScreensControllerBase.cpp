/*
 * Keeps one screen current and switches the screen widgets to match that screen's mask row.
 * InitialPrepare loads and initialises both tables, registers them with UI_Manager and shows the
 * first screen once the app state is loaded. Every switch, forward or back, ends in
 * ShowScreenImpl. A desync takes the current screen down, and the next completed loading brings it
 * or the default screen up. The Escape key passes from the widgets to the screen and then to the
 * quit question. Table positions are the numeric values of eScreenType and eWidgetType.
 */
#include "view/ui/shell/UI_ScreensControllerBase.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/AppState.h"
#include "core/logging/LogManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

void UI_ScreensControllerBase::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("screens", screens);
  visitor.Field("widgets", widgets);
}

void UI_ScreensController_MainGame::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreensControllerBase::Describe(visitor);
  visitor.Field("defaultScreen", defaultScreen);
}

// Reads the task model, so it can run only once a model exists; InitialPrepare waits for the
// loaded state before calling it. One active, uncompleted task in the entry is enough for Welcome,
// and null tasks are skipped.
eScreenType UI_ScreensController_MainGame::GetFirstScreenType() {
  auto& entry = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksEntry("PassiveRevenue",
                                                                              "CashRegister");
  for (const auto& task : entry.ActiveTasks().Elements())
    if (task && !task->IsCompleted().Value())
      return eScreenType::Welcome;
  return DefaultScreen();
}

// Null covers an index past the table, an empty loader reference and a loader that yields no such
// component. Loops over the screens skip null, while ShowScreenImpl throws on it.
UI_Screen* UI_ScreensControllerBase::ScreenAt(size_t index) {
  if (index >= screens.items.size())
    return nullptr;
  CoreGameImpl::PrefabLoader* loader = screens.items[index].Get();
  return loader != nullptr ? loader->GetLoadedComponent<UI_Screen>(true) : nullptr;
}

UI_ScreenWidget* UI_ScreensControllerBase::WidgetAt(size_t index) {
  if (index >= widgets.items.size())
    return nullptr;
  CoreGameImpl::PrefabLoader* loader = widgets.items[index].Get();
  return loader != nullptr ? loader->GetLoadedComponent<UI_ScreenWidget>(true) : nullptr;
}

namespace {

ILog& ScreensControllerBaseLog() {
  static const auto log = LogManager::GetLogger("UI_ScreensController");
  return *log;
}

// Builds the label used in error texts: for "screens" and index 2 it is "screens[2] (...)", with
// the text of that enum value in the brackets.
template <class Entry>
std::string EntryName(const char* table, size_t index) {
  return std::string(table) + "[" + std::to_string(index) + "] (" +
         ToString(static_cast<Entry>(index)) + ")";
}

// One table: the right count, a loader per entry and none twice, each
// loaded with its component.
template <class Entry, class ComponentT>
void LoadTable(const char* table,
               Engine::RefList<CoreGameImpl::PrefabLoader>& loaders,
               size_t expected,
               WeakCallbacksStorage& storage) {
  const std::string prefix = "UI screens controller: ";
  // The count is tested before anything loads, because a missing or extra entry would shift later
  // loaders onto the wrong type.
  if (loaders.items.size() != expected)
    throw std::logic_error(prefix + "'" + table + "' holds " +
                           std::to_string(loaders.items.size()) + " loaders, one per type (" +
                           std::to_string(expected) + ") expected");
  for (size_t i = 0; i < loaders.items.size(); ++i) {
    CoreGameImpl::PrefabLoader* loader = loaders.items[i].Get();
    if (loader == nullptr)
      throw std::logic_error(prefix + EntryName<Entry>(table, i) + " has no loader");
    // Two types sharing a loader would share one instance, and the second Init would give it
    // another type. Comparing with the earlier entries only is enough to find each pair, and lets
    // the message name both.
    for (size_t j = 0; j < i; ++j)
      if (loaders.items[j].Get() == loader)
        throw std::logic_error(prefix + EntryName<Entry>(table, i) + " repeats the loader of " +
                               EntryName<Entry>(table, j));
    // A loader that already has an instance is left as it is. The test is repeated after LoadSync
    // because the load may produce nothing.
    if (loader->InstanceRef().Value() == nullptr)
      loader->LoadSync(storage, [] {});
    if (loader->InstanceRef().Value() == nullptr)
      throw std::logic_error(prefix + EntryName<Entry>(table, i) + " loads nothing");
    if (loader->GetLoadedComponent<ComponentT>(true) == nullptr)
      throw std::logic_error(prefix + EntryName<Entry>(table, i) + " loads '" +
                             loader->InstanceRef().Value()->Name() +
                             "', which lacks its component");
  }
}

}  // namespace

// The result of the check is ignored: duplicate sorting orders are logged and do not stop
// construction.
void UI_ScreensControllerBase::OnConstructed() {
  GameBehaviour::OnConstructed();
  CheckCanvasSortOrder();
}

// Canvases that do not override sorting are dropped first, as their own order does not take
// effect. Each remaining canvas is reported at most once, against the first later one with the
// same order: orders 5, 5, 5, 7 give two errors, then one listing of all four. Returns true when
// no order repeats.
bool UI_ScreensControllerBase::CheckCanvasSortOrder() {
  std::vector<Engine::Canvas*> canvases;
  GetSceneObject().GetComponentsInChildren(canvases, false);
  std::erase_if(canvases, [](const Engine::Canvas* canvas) { return !canvas->OverrideSorting(); });
  bool duplicate = false;
  for (size_t i = 0; i < canvases.size(); ++i)
    for (size_t j = i + 1; j < canvases.size(); ++j)
      if (canvases[j]->OwnSortingOrder() == canvases[i]->OwnSortingOrder()) {
        duplicate = true;
        ScreensControllerBaseLog().Error("UI issue in Canvas. '" +
                                         canvases[i]->GetSceneObject().Name() +
                                         "' have duplicate sortingOrder (" +
                                         std::to_string(canvases[i]->OwnSortingOrder()) + ");");
        break;
      }
  if (!duplicate)
    return true;
  std::string info = "UI sortingOrder info:";
  for (const Engine::Canvas* canvas : canvases)
    info += "\n'" + canvas->GetSceneObject().Name() +
            "', sortingOrder = " + std::to_string(canvas->OwnSortingOrder()) + ";";
  ScreensControllerBaseLog().Error(info);
  return false;
}

void UI_ScreensControllerBase::LoadAndCheckTables() {
  LoadTable<eScreenType, UI_Screen>("screens", screens, cScreenTypesCount, WeakCallbacks());
  LoadTable<eWidgetType, UI_ScreenWidget>("widgets", widgets, cWidgetTypesCount, WeakCallbacks());
}

// Loading is skipped only when both tables are empty. If just one is empty, LoadTable throws on
// its count.
void UI_ScreensControllerBase::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  // A controller made in code with no tables has nothing to load.
  if (!screens.items.empty() || !widgets.items.empty())
    LoadAndCheckTables();
  for (size_t i = 0; i < cScreenTypesCount; ++i)
    if (UI_Screen* screen = ScreenAt(i))
      screen->Init(static_cast<eScreenType>(i));
  // The manager is optional here: without one the widgets are still initialised, but not
  // registered.
  UI_Manager* manager = UI_Manager::IsAlive() ? &UI_Manager::Instance() : nullptr;
  for (size_t i = 0; i < cWidgetTypesCount; ++i) {
    UI_ScreenWidget* widget = WidgetAt(i);
    if (widget == nullptr)
      continue;
    widget->Init(static_cast<eWidgetType>(i));
    if (manager != nullptr)
      manager->SetScreenWidget(static_cast<eWidgetType>(i), widget);
  }
  // Every screen takes its place between its bars before anything lays out
  // or keeps a position of its content.
  for (size_t i = 0; i < cScreenTypesCount; ++i)
    if (UI_Screen* screen = ScreenAt(i))
      FitBetweenHudBars(*screen, ScreenMask()[i]);
  // The manager gets the controller only after the widgets are registered and the screens are
  // initialised and fitted, so a request arriving through it finds them ready.
  if (manager != nullptr)
    manager->SetScreensController(this);
  AppState::StateEnterToDesyncEvent().AddListener(
      WeakCallbacks(), [this](AppState*, eDesyncStateReason) { TakeDownForReload(); });
  AppState::StateCompleteLoadingEvent().AddListener(WeakCallbacks(),
                                                    [this](AppState*) { ShowAgainAfterReload(); });
  // A screen already shown by someone else before loading completes is kept. The listener below
  // takes a copy of this lambda, because the local one ends with InitialPrepare.
  auto firstScreen = [this] {
    if (!currentScreen.Value())
      ShowScreen(GetFirstScreenType());
  };
  if (AppState::IsStateLoaded()) {
    firstScreen();
    return;
  }
  // Once per controller: later loads keep the current screen.
  firstScreenListener = AppState::StateCompleteLoadingEvent().AddListener(
      WeakCallbacks(), [this, firstScreen](AppState*) {
        firstScreenListener.Dispose();
        firstScreen();
      });
}

// All screens drop the old model, but only the current one is taken down, and only if it has a
// content prefab. currentScreen and currentScreenPtr stay set, so ShowAgainAfterReload can tell
// whether the player is still on that screen.
void UI_ScreensControllerBase::TakeDownForReload() {
  for (size_t i = 0; i < cScreenTypesCount; ++i)
    if (UI_Screen* screen = ScreenAt(i))
      screen->ClearOldModel();
  UI_Screen* current = currentScreenPtr.Value();
  // The last test matters when a second desync comes before a loading completes: keepContent is
  // already forced to false by then, and saving it again would lose the screen's real setting.
  if (current == nullptr || current->ContentPrefabPath().empty() || downForReload == current)
    return;
  downForReload = current;
  downKeptContent = current->keepContent;
  // Forced off for this one hide, so that content built on the old model is not kept. The real
  // setting waits in downKeptContent.
  current->keepContent = false;
  current->HideScreen();
}

void UI_ScreensControllerBase::ShowAgainAfterReload() {
  UI_Screen* screen = downForReload;
  if (screen == nullptr)
    return;
  // The pending state is cleared and keepContent restored before the early returns below, so the
  // screen gets its own setting back even when it is not shown again.
  downForReload = nullptr;
  screen->keepContent = downKeptContent;
  if (currentScreenPtr.Value() != screen || !currentScreen.Value())
    return;
  if (!screen->IsSupportReturnToThisScreen() || screen->LostItsSubject()) {
    // Shown by what the reload ended (a cutscene, a purchase), or on an
    // object the reload took: nothing would bring it down again, or it
    // would show nothing.
    ShowScreen(DefaultScreen(), false);
    return;
  }
  // The screen is shown directly because currentScreen still holds its type, and ShowScreenImpl
  // would return early on that match. Its stored previous screen is passed back in, so the way
  // back survives the reload.
  FitBetweenHudBars(*screen, ScreenMask()[static_cast<size_t>(*currentScreen.Value())]);
  screen->ShowScreen(screen->PreviousScreen());
}

void UI_ScreensControllerBase::ShowScreen(eScreenType screenType, bool isSavePreviousScreen) {
  ShowScreenImpl(screenType, {}, isSavePreviousScreen, true);
}

void UI_ScreensControllerBase::ShowScreen(eScreenType screenType,
                                          ScreenCallback readyCallback,
                                          bool isSavePreviousScreen) {
  ShowScreenImpl(screenType, readyCallback, isSavePreviousScreen, true);
}

// The two flags decide where the target's back step leads. With resetPreviousScreen the target
// starts with none; otherwise it keeps the one it had. isSavePreviousScreen then replaces that
// with the current screen, provided the current one supports a return. Going from Ovenry to Shop
// with saving on thus gives Shop the previous screen Ovenry, if Ovenry supports a return.
void UI_ScreensControllerBase::ShowScreenImpl(eScreenType screenType,
                                              const ScreenCallback& callback,
                                              bool isSavePreviousScreen,
                                              bool resetPreviousScreen) {
  // The request is dropped without an error, and the callback does not run.
  if (isOpeningScreenDisabled)
    return;
  UI_Screen* current = currentScreenPtr.Value();
  if (current != nullptr && current == downForReload && currentScreen.Value() != screenType) {
    // Switched away while down: the screen stays down, keeping its rule.
    current->keepContent = downKeptContent;
    downForReload = nullptr;
  }
  // The screen is not shown again, but the callback still runs on it, so a caller can pass it new
  // data. A screen that is down for a reload stays marked as such and comes back when loading
  // completes.
  if (currentScreen.Value() == screenType) {
    if (callback)
      callback(current);
    return;
  }
  UI_Screen* target = ScreenAt(static_cast<size_t>(screenType));
  // Thrown before the current screen is hidden, so a failed request leaves it up.
  if (target == nullptr)
    throw std::logic_error("No loaded screen of type " + ToString(screenType));
  std::optional<eScreenType> previous;
  if (!resetPreviousScreen)
    previous = target->PreviousScreen();
  if (isSavePreviousScreen && current != nullptr && current->IsSupportReturnToThisScreen())
    previous = currentScreen.Value();
  if (current != nullptr)
    current->HideScreen();
  const auto& row = ScreenMask()[static_cast<size_t>(screenType)];
  // Before the screen mounts and lays out its content.
  FitBetweenHudBars(*target, row);
  // Runs while the target is fitted but not yet shown, so whatever the callback sets on the screen
  // is in place when ShowScreen starts.
  if (callback)
    callback(target);
  target->ShowScreen(previous);
  // The pointer is set before the type, so a listener on currentScreen already finds the matching
  // screen in currentScreenPtr. The widgets still have the old screen's switches at that moment.
  currentScreenPtr.SetValue(target);
  currentScreen.SetValue(screenType);
  for (size_t i = 0; i < cWidgetTypesCount; ++i) {
    UI_ScreenWidget* widget = WidgetAt(i);
    if (widget == nullptr)
      throw std::logic_error("No loaded screen widget of type " +
                             ToString(static_cast<eWidgetType>(i)));
    if (row[i])
      widget->EnableWidget();
    else
      widget->DisableWidget();
  }
}

// Stretches the screen over its parent, less the strips taken by the top and bottom HUD bars. A
// screen without a parent rectangle, or one that handles the HUD indents itself, keeps its own
// placement.
void UI_ScreensControllerBase::FitBetweenHudBars(UI_Screen& screen, const UI_ScreenMaskRow& row) {
  Engine::RectTransform* rect = screen.GetSceneObject().GetRectTransform();
  Engine::Transform* parent = rect != nullptr ? rect->Parent() : nullptr;
  Engine::RectTransform* parentRect = parent != nullptr ? parent->AsRect() : nullptr;
  if (parentRect == nullptr)
    return;
  if (screen.IndentsBelowTheHudItself())
    return;
  const Engine::Rect area = parentRect->GetRect();
  // A bar's edge in the parent's space, or none when the row leaves it off
  // or it has no rectangle.
  const auto barCorners = [&](eWidgetType type) -> std::optional<std::array<glm::vec3, 4>> {
    // The row passed in decides, not the bar's present state: ShowScreenImpl calls this before it
    // switches the widgets, so the bars may still be set for the previous screen.
    if (!row[static_cast<size_t>(type)])
      return std::nullopt;
    UI_ScreenWidget* bar = WidgetAt(static_cast<size_t>(type));
    const Engine::RectTransform* barRect =
        bar != nullptr ? bar->GetSceneObject().GetRectTransform() : nullptr;
    if (barRect == nullptr)
      return std::nullopt;
    // The corners go through world space because a bar need not share the screen's parent.
    auto corners = barRect->GetWorldCorners();
    for (glm::vec3& corner : corners)
      corner = parentRect->InverseTransformPoint(corner);
    return corners;
  };
  // For a parent area with y = -540 and height 1080, a top bar whose lower edge is at 440 gives
  // top = 540 - 440 = 100. A bottom bar whose upper edge is at -420 gives bottom = -420 + 540 =
  // 120. The screen is left 860 high.
  float top = 0.0f;
  float bottom = 0.0f;
  // Corners run bottom-left, top-left, top-right, bottom-right.
  if (auto corners = barCorners(eWidgetType::HUD_Top))
    top = std::clamp(area.y + area.height - (*corners)[0].y, 0.0f, area.height);
  // The upper limit is what the top bar left over, so two large bars can shrink the screen to zero
  // height but not below. A bar wholly outside the area counts as zero.
  if (auto corners = barCorners(eWidgetType::HUD_Bottom))
    bottom = std::clamp((*corners)[1].y - area.y, 0.0f, area.height - top);
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetOffsetMin({0.0f, bottom});
  rect->SetOffsetMax({0.0f, -top});
}

// Does nothing on the default screen or before a first screen is shown. A screen with no stored
// previous one goes back to the default screen.
void UI_ScreensControllerBase::ShowPreviousScreen() {
  if (!currentScreen.Value() || *currentScreen.Value() == DefaultScreen())
    return;
  UI_Screen* current = currentScreenPtr.Value();
  if (current == nullptr || !current->PreviousScreen()) {
    ShowScreen(DefaultScreen());
    return;
  }
  // Saving is off and the target keeps its own previous screen, so repeated steps walk back along
  // the chain. After A, B, C, the first step shows B with A still stored, and the next shows A.
  // Saving here would store C in B, and the two would alternate.
  ShowScreenImpl(*current->PreviousScreen(), {}, false, false);
}

// Widgets are asked in index order, and the first that consumes the key ends the search.
// OnBackButton stands last in the condition, so a widget that is inactive or disabled is not
// asked.
bool UI_ScreensControllerBase::OnWidgetsBackButton() {
  if (!currentScreen.Value())
    return false;
  const auto& row = ScreenMask()[static_cast<size_t>(*currentScreen.Value())];
  for (size_t i = 0; i < cWidgetTypesCount; ++i) {
    if (!row[i])
      continue;
    UI_ScreenWidget* widget = WidgetAt(i);
    if (widget != nullptr && widget->IsActive().Value() && widget->IsWidgetEnabled().Value() &&
        widget->OnBackButton())
      return true;
  }
  return false;
}

void UI_ScreensControllerBase::OnUpdate() {
  GameBehaviour::OnUpdate();
  Engine::EventSystem* events = Engine::EventSystem::Current();
  if (events != nullptr && events->GetInput().GetKeyDown(Engine::KeyCode::Escape))
    OnEscapeKey();
}

// Before a first screen is shown the key does nothing, not even the quit question. After that,
// each step runs only if the one before it did not consume the key.
void UI_ScreensControllerBase::OnEscapeKey() {
  if (!currentScreen.Value())
    return;
  if (OnWidgetsBackButton())
    return;
  UI_Screen* current = currentScreenPtr.Value();
  if (current != nullptr && current->OnBackButton())
    return;
  AskToQuit();
}

void UI_ScreensControllerBase::AskToQuit() {
  UI_ScreenWidget* widget = WidgetAt(static_cast<size_t>(eWidgetType::MessageBox));
  // The cast of a null widget is null as well, so a missing widget and one of the wrong type both
  // end in the warning, and a non-null box means widget can be used below.
  auto* box = dynamic_cast<IUI_MessageBoxWidget_Frame*>(widget);
  if (box == nullptr) {
    ScreensControllerBaseLog().Warn("No message box to ask whether to quit");
    return;
  }
  using Kelvra::Game::LocalizationManager;
  // Texts and callback are mounted before the box is shown. The callback is held through
  // WeakCallbacks(), and a cancel arrives as false and does nothing here.
  box->MountData(LocalizationManager::GetText("message_box_sure_exit"),
                 LocalizationManager::GetText("msg_box_default_header"),
                 LocalizationManager::GetText("msg_box_default_conf"),
                 LocalizationManager::GetText("msg_box_default_cancel"),
                 WeakDelegateArgs1<bool>(WeakCallbacks(), {this, [](bool confirm) {
                                                             if (confirm)
                                                               Engine::Application::Quit();
                                                           }}));
  widget->ShowWidget(true);
}

}  // namespace CoreGame
