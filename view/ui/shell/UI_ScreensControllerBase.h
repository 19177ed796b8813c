#pragma once
// UI_ScreensControllerBase: shows one screen at a time and applies the
// screen-widget mask.
//
// Preparation initialises every loaded screen and screen widget with its
// type (widgets start disabled) and registers itself and the widgets with
// the UI manager; the first screen is shown once the app state is loaded,
// once per controller. A switch (ShowScreenImpl) does nothing while opening
// is disabled; to the current type it only hands the current screen to the
// callback. Otherwise it hides the current screen, hands the target to the
// callback before it starts showing, shows it with its previous screen (the
// current one when saved and returnable), and enables or disables every
// screen widget by the mask row. There is no stack: Back goes to the current
// screen's previous screen, or to the default screen.
// The back key (Escape), once per frame while a screen is current: the
// enabled screen widgets of the current screen are offered it first, then
// the screen; when neither takes it (the main screen never does) the
// message box asks whether to quit ("message_box_sure_exit"), and OK quits
// the application.
// Across a desync reload (the UI stays, the model and configs are made
// anew): at the desync every screen drops its frame's old model
// (ClearOldModel) and the current screen, when it shows a content, is taken
// down, its content unloaded even when the screen keeps it, so nothing made
// on the old model shows or runs while the reload builds the new one. Once
// the reload has loaded, that screen is shown again with its previous
// screen, its content prepared afresh on the new model; a screen that
// cannot be returned to (its data came from what the reload ended), or one
// opened on an object the reload took (an order's task, an event), gives
// way to the default screen. A screen switched to meanwhile stays. Screens
// without a content (the main screen, the environment editor, the cutscene
// mode) keep showing and follow the model themselves.
// Content: the tables hold one loader per type in enum order (31 screens, 25
// widgets), no loader twice; preparation loads each one and raises an error
// naming the first entry that breaks this (a controller with both tables
// empty, made in code, is left alone). Construction logs canvases that
// override sorting with a sorting order another one already has. Main
// thread only.
#include <functional>
#include <optional>

#include "core/app/AppState.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakDelegate.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "shell/resources/PrefabLoader.h"
#include "view/ui/shell/UI_ScreenMask.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {

class UI_Screen;
class UI_ScreenWidget;

class UI_ScreensControllerBase : public GameBehaviour {
 public:
  using ScreenCallback = std::function<void(UI_Screen*)>;
  using CurrentScreenProperty = EventedProperty<Engine::Object, UI_Screen*>;

  void Describe(Engine::FieldVisitor& visitor) override;

  virtual eScreenType DefaultScreen() const = 0;
  virtual const UI_ScreenMaskTable& ScreenMask() const = 0;
  virtual eScreenType GetFirstScreenType() { return DefaultScreen(); }

  void ShowScreen(eScreenType screenType, bool isSavePreviousScreen = true);
  void ShowScreen(eScreenType screenType,
                  ScreenCallback readyCallback,
                  bool isSavePreviousScreen = true);
  void ShowScreenImpl(eScreenType screenType,
                      const ScreenCallback& callback,
                      bool isSavePreviousScreen,
                      bool resetPreviousScreen);
  void ShowPreviousScreen();
  bool OnWidgetsBackButton();
  // The back key went down in this frame.
  void OnEscapeKey();

  std::optional<eScreenType> CurrentScreen() const { return currentScreen.Value(); }
  // The same, evented: none until the first screen, then each screen shown.
  IEventedProperty<Engine::Object, std::optional<eScreenType>>& CurrentScreenTypeProperty() {
    return currentScreen;
  }
  IEventedProperty<Engine::Object, UI_Screen*>& CurrentScreenPtr() { return currentScreenPtr; }
  bool IsOpeningScreenDisabled() const { return isOpeningScreenDisabled; }
  void SetDisableNewScreensOpening(bool value) { isOpeningScreenDisabled = value; }

  // Logs every overriding canvas whose sorting order a later one repeats,
  // then the whole list; true when none does.
  bool CheckCanvasSortOrder();
  // Loads every loader of both tables; raises std::logic_error naming the
  // first entry that is missing, repeated, of the wrong count or without
  // its component.
  void LoadAndCheckTables();

  // The loaded screen or screen widget at a type's index, or null.
  virtual UI_Screen* ScreenAt(size_t index);
  virtual UI_ScreenWidget* WidgetAt(size_t index);

  Engine::RefList<CoreGameImpl::PrefabLoader> screens;
  Engine::RefList<CoreGameImpl::PrefabLoader> widgets;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void OnUpdate() override;

 private:
  void AskToQuit();
  void TakeDownForReload();
  void ShowAgainAfterReload();
  // The screen's rectangle spans what the top and bottom HUD bars its row
  // enables leave, so no title or close button sits under a bar.
  void FitBetweenHudBars(UI_Screen& screen, const UI_ScreenMaskRow& row);

  EventedProperty<Engine::Object, std::optional<eScreenType>> currentScreen{std::nullopt, this};
  CurrentScreenProperty currentScreenPtr{nullptr, this};
  bool isOpeningScreenDisabled = false;
  WeakDelegate<AppState*> firstScreenListener;
  // The screen taken down at the desync, until the reload has loaded, and
  // whether it keeps its content between showings.
  UI_Screen* downForReload = nullptr;
  bool downKeptContent = false;
};

// The game's controller: its default screen and the main game's mask.
class UI_ScreensController_MainGame : public UI_ScreensControllerBase {
 public:
  UI_ScreensController_MainGame() : screenMask(BuildMainGameScreenMask()) {}
  void Describe(Engine::FieldVisitor& visitor) override;

  eScreenType DefaultScreen() const override { return defaultScreen; }
  const UI_ScreenMaskTable& ScreenMask() const override { return screenMask; }
  // Welcome while the cash register's passive revenue waits, else the
  // default screen. A model without that task entry is a configuration
  // error (the model's lookup raises it).
  eScreenType GetFirstScreenType() override;

  eScreenType defaultScreen = eScreenType::Ovenry;

 private:
  UI_ScreenMaskTable screenMask;
};

}  // namespace CoreGame
