/*
 * Brings one screen to the front and keeps it there while the action runs. Entering subscribes to
 * changes of the current screen, then either requests the screen or, if it is already open, goes
 * straight to the loaded step. That step waits for the ready flag, which leads to the opened hook.
 * Requests pass the opening lock first, and isScreenStartLoading tells the frame update whether
 * one is still pending.
 */
#include "view/cutscenes/actions/base/CS_UiShowScreenBase.h"

#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace CoreGame {

namespace {

UI_ScreensControllerBase* Controller() {
  return UI_Manager::IsAlive() ? UI_Manager::Instance().ScreensController() : nullptr;
}

}  // namespace

Engine::SceneObject& CS_UiShowScreenCore::LockOwner() const {
  Engine::SceneObject* main = MainFsmOwner();
  return main != nullptr ? *main : Owner();
}

bool CS_UiShowScreenCore::UpdateLock(bool isDisabled) const {
  CS_GlobalGameState* state = CS_GlobalGameState::Instance();
  return state != nullptr && state->UpdateOpeningScreenDisabledMode(LockOwner(), isDisabled);
}

void CS_UiShowScreenCore::OnEnterImpl() {
  isControlReleased = false;
  UI_ScreensControllerBase* controller = Controller();
  if (controller == nullptr)
    return;
  auto* frame = dynamic_cast<UI_Screen*>(UI_Manager::Instance().GetScreenFrame(NextScreentType));
  const bool isOpen = controller->CurrentScreen() == NextScreentType && frame != nullptr &&
                      frame->IsContentLoaded().Value();
  controller->CurrentScreenPtr().ChangeEvent().AddListener(
      WeakCallbacks(),
      [this](IEventedProperty<Engine::Object, UI_Screen*>* current) {
        UI_Screen* screen = current->Value();
        // A null current screen counts as a different one, so closing the screen also triggers a
        // reopening.
        if (screen != nullptr && screen->ScreenType() == NextScreentType)
          return;
        // Dropped before the retry: if the lock is refused, TryOpenScreen returns with the flag
        // still false and OnUpdate tries again.
        isScreenStartLoading = false;
        TryOpenScreen();
      },
      false);
  if (!isOpen) {
    TryOpenScreen();
    return;
  }
  // Freeing first also tests that no other owner holds the lock; only then is it taken.
  if (!UpdateLock(false))
    return;
  if (isExclusiveScreensControlMode.Get() && !UpdateLock(true))
    return;
  OnScreenLoadedImpl(*frame);
}

void CS_UiShowScreenCore::TryOpenScreen() {
  if (!UpdateLock(false))
    return;
  UI_ScreensControllerBase* controller = Controller();
  if (controller == nullptr)
    return;
  // Set before ShowScreen, so that a screen change raised inside that call can reset it without
  // being overwritten afterwards.
  isScreenStartLoading = true;
  auto loaded = WeakCallbacks().CreateDelegate<UI_Screen*>([this](UI_Screen* screen) {
    if (screen != nullptr)
      OnScreenLoadedImpl(*screen);
  });
  controller->ShowScreen(NextScreentType,
                         [loaded](UI_Screen* screen) { loaded.TryInvoke(screen); });
  if (isExclusiveScreensControlMode.Get())
    UpdateLock(true);
}

void CS_UiShowScreenCore::OnScreenLoadedImpl(UI_Screen& screen) {
  if (!OnScreenLoadedRaw(screen))
    return;
  WeakRef<UI_Screen> target(&screen);
  screen.IsContentLoadedAndReady().ChangeEvent().AddListener(
      WeakCallbacks(),
      [this, target](UI_BaseWidget::IFlag* ready) {
        UI_Screen* opened = target.Target();
        if (!ready->Value() || opened == nullptr)
          return;
        // This also drops the listener on the current screen, so a screen change made by the
        // opened hook does not trigger a reopening.
        WeakCallbacks().Clear();
        OnScreenOpenedRaw(*opened);
      },
      true);
}

void CS_UiShowScreenCore::OnUpdate() {
  if (!IsEntered())
    return;
  if (IsFinished()) {
    // Catches an action that finished without going through FinishImpl.
    if (!isControlReleased)
      ReleaseControl();
  } else if (!isScreenStartLoading) {
    TryOpenScreen();
  }
}

void CS_UiShowScreenCore::OnExit() {
  ReleaseControl();
}

void CS_UiShowScreenCore::FinishImpl() {
  ReleaseControl();
  Finish();
}

void CS_UiShowScreenCore::ReleaseControl() {
  // FinishImpl is followed by OnExit; without this guard the second call could free a lock that
  // the same owner has taken again since.
  if (isControlReleased)
    return;
  isControlReleased = true;
  if (UI_Manager::IsAlive() && NextScreentType == eScreenType::Ovenry)
    UpdateLock(false);
}

void CS_UiShowScreenCore::ReportWrongScreen(const char* face) {
  CS_Manager::Logger().Error("State '" + StateName() + "', action '" + std::string(TypeName()) +
                             "': the screen " + ToString(NextScreentType) + " is not a " + face +
                             ".");
}

}  // namespace CoreGame
