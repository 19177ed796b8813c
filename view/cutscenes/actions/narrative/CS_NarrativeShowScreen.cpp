/*
 * Entry gives the screen its data, shows it if needed and subscribes to the two conditions that
 * make it open: being current and having its content ready. Either may come last, so both
 * listeners lead to TryOpened, which tests them together and lets the opened hook run once per
 * entry.
 */
#include "view/cutscenes/actions/narrative/CS_NarrativeShowScreen.h"

#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace CoreGame {

namespace {

ILog& Log() {
  static const auto log = LogManager::GetLogger("CS_NarrativeShowScreen");
  return *log;
}

}  // namespace

void CS_NarrativeShowScreenCore::ReportWrongScreen(const char* face) const {
  Log().Error("The screen " + ToString(NextScreentType) + " is not a " + face + " (state '" +
              StateName() + "', action " + std::string(TypeName()) + ")");
}

void CS_NarrativeShowScreenCore::OnEnterImpl() {
  opened = false;
  if (!UI_Manager::IsAlive())
    throw NullReferenceException("UI_Manager");
  UI_Manager& ui = UI_Manager::Instance();
  UI_ScreensControllerBase* controller = ui.ScreensController();
  UI_Screen* screen =
      controller != nullptr ? controller->ScreenAt(static_cast<size_t>(NextScreentType)) : nullptr;
  if (screen == nullptr)
    throw NullReferenceException("Screen " + ToString(NextScreentType));
  // Data goes in before the screen is shown; false means the frame has the wrong type.
  if (!OnScreenLoadedRaw(*screen))
    return;
  if (ui.CurrentScreenPtr() != screen)
    ui.ShowScreen(NextScreentType);
  // Held weakly because the listeners may run after the screen has gone.
  WeakRef<UI_Screen> target(screen);
  screen->IsContentLoadedAndReady().InstantChangeEvent().AddListener(
      WeakCallbacks(), [this, target](UI_BaseWidget::IFlag*) {
        if (UI_Screen* shown = target.Target())
          TryOpened(*shown);
      });
  // The first listener may have opened the screen already; subscribing again would leave a
  // listener behind after TryOpened cleared them.
  if (!opened && ui.CurrentScreen() != nullptr)
    ui.CurrentScreen()->InstantChangeEvent().AddListener(WeakCallbacks(), [this, target](auto*) {
      if (UI_Screen* shown = target.Target())
        TryOpened(*shown);
    });
}

void CS_NarrativeShowScreenCore::TryOpened(UI_Screen& screen) {
  if (opened || !UI_Manager::IsAlive() || UI_Manager::Instance().CurrentScreenPtr() != &screen ||
      !screen.IsContentLoadedAndReady().Value())
    return;
  // Flag and clearing come before the hook, so changes it causes cannot re-enter, and listeners it
  // adds itself are kept.
  opened = true;
  WeakCallbacks().Clear();
  OnScreenOpenedRaw(screen);
}

}  // namespace CoreGame
