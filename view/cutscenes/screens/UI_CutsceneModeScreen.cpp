/*
 * Holds back the end of showing until the cinematic bars reach their Default mode. OnStartShowing
 * listens on two levels, first to the frame's content and then to the mode of the widget found
 * there, because the widget may arrive or be replaced later.
 */
#include "view/cutscenes/screens/UI_CutsceneModeScreen.h"

#include "core/logging/LogManager.h"
#include "view/ui/widgets/UI_CinematicWidget_Frame.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Client::View::UI::Widgets::eCinematicWidgetMode;
using Client::View::UI::Widgets::UI_CinematicWidget;
using Client::View::UI::Widgets::Frames::UI_CinematicWidget_Frame;

ILog& CutsceneModeScreenLog() {
  static const auto log = LogManager::GetLogger("UI_CutsceneModeScreen");
  return *log;
}

}  // namespace

UI_CutsceneModeScreen::~UI_CutsceneModeScreen() {
  MarkDestroyed();
}

void UI_CutsceneModeScreen::OnStartShowing(bool isInstant) {
  (void)isInstant;
  // A repeated showing must not leave two sets of listeners behind.
  barsCallbacks.Clear();
  modeCallbacks.Clear();
  IUI_Manager* ui = IUI_Manager::Instance();
  auto* frame =
      ui != nullptr
          ? dynamic_cast<UI_CinematicWidget_Frame*>(ui->GetWidgetFrame(eWidgetType::Cinematic))
          : nullptr;
  if (frame == nullptr) {
    // Without bars there is nothing to wait for.
    CutsceneModeScreenLog().Error("The cutscene mode screen found no cinematic widget frame");
    OnCompleteShowing();
    return;
  }
  frame->SwitchToMode(eCinematicWidgetMode::Default, true);
  frame->ShowWidget(true);
  frame->Content().InstantChangeEvent().AddListener(
      barsCallbacks, [this](IEventedProperty<Engine::Object, UI_CinematicWidget*>* content) {
        // The mode listener belongs to the previous widget, so it goes first, even when the new
        // content is null.
        modeCallbacks.Clear();
        UI_CinematicWidget* bars = content->Value();
        if (bars == nullptr)
          return;
        bars->CurrentMode().InstantChangeEvent().AddListener(
            modeCallbacks, [this](IEventedProperty<Engine::Object, eCinematicWidgetMode>* mode) {
              // The bars may come back to Default again; IsReady keeps the showing from completing
              // twice.
              if (mode->Value() == eCinematicWidgetMode::Default && !IsReady().Value())
                OnCompleteShowing();
            });
      });
}

void UI_CutsceneModeScreen::OnStartHiding(bool isInstant) {
  (void)isInstant;
  // Dropped before completing, so a later mode change cannot complete the showing of a screen that
  // is already hidden.
  barsCallbacks.Clear();
  modeCallbacks.Clear();
  OnCompleteHiding();
}

}  // namespace CoreGame
