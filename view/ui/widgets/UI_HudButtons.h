#pragma once
// The main screen's small HUD buttons and its top HUD group.
//
// - UI_CameraToDefaultBtnWidget: a tap glides the camera back to its
//   default place, turn and zoom.
// - UI_MainMenuBtnWidget: shows the developer panel (widget MainMenu); it
//   hides outside development builds.
// - UI_NavigationBtnWidget: on the missions screen a tap leads to the main
//   screen and its icon shows "cafe"; on any other screen it leads to the
//   missions screen and shows "phone". The icon follows the current screen.
// - UI_ReturnButtonWidget: a tap shows the main screen.
// - UI_OvenryTopHud: the top HUD group; its hiding closes the visitors
//   flow's details panel.
// A button's listener lives as long as the widget. Main thread only.
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace Client::View::UI::Widgets::Buttons {

class UI_CameraToDefaultBtnWidget final : public CoreGame::UI_Widget {
 public:
  ~UI_CameraToDefaultBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<CoreGame::UI_Button> button;

 protected:
  void InitialPrepare() override;
};

class UI_MainMenuBtnWidget final : public CoreGame::UI_Widget {
 public:
  ~UI_MainMenuBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::Button> button;

 protected:
  void InitialPrepare() override;

 private:
  bool clickWired = false;
};

class UI_NavigationBtnWidget final : public CoreGame::UI_Widget {
 public:
  ~UI_NavigationBtnWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // Where a tap leads from a screen, and the icon naming it.
  static CoreGame::eScreenType Destination(std::optional<CoreGame::eScreenType> current);
  static const char* IconName(std::optional<CoreGame::eScreenType> current);

  Engine::Ref<Engine::Image> navigationIcon;
  Engine::Ref<Engine::Button> button;

 protected:
  void InitialPrepare() override;
  void StartShowing(bool isInstant) override;

 private:
  void WatchScreen();
  void UpdateIcon();

  bool clickWired = false;
  bool screenWatched = false;
};

class UI_ReturnButtonWidget final : public CoreGame::UI_Widget {
 public:
  ~UI_ReturnButtonWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<CoreGame::UI_Button> closeBtn;

 protected:
  void InitialPrepare() override;
};

}  // namespace Client::View::UI::Widgets::Buttons

namespace Client::View::UI::Widgets::OvenryHUD {

class UI_OvenryTopHud final : public CoreGame::UI_ScreenWidget {
 public:
  ~UI_OvenryTopHud() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  VisitorsFlow::UI_VisitorsFlowWidget* VisitorsFlowWidget() const {
    return visitorsFlowWidget.Get();
  }

  Engine::Ref<VisitorsFlow::UI_VisitorsFlowWidget> visitorsFlowWidget;

 protected:
  void OnStartHiding(bool isInstant) override;
};

}  // namespace Client::View::UI::Widgets::OvenryHUD
