/*
 * Wires small HUD buttons to the camera, the developer panel and the screens. Each handler looks
 * up its singleton when the tap comes, so preparation does not depend on the camera or the UI
 * manager being there yet. The navigation button also keeps a watch on the current screen, started
 * at whichever of preparation, showing or tap first finds the screens available, and redraws its
 * icon from that screen. The top HUD group passes its own hiding on to the visitors flow.
 */
#include "view/ui/widgets/UI_HudButtons.h"

#include "core/app/DevelopmentBuild.h"
#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/ui/IUI_Manager.h"

namespace Client::View::UI::Widgets::Buttons {

namespace {

using CoreGame::UiHelpers::CurrentScreen;

// Does nothing while there is no UI manager, so a tap at that time is dropped rather than queued.
void OpenScreen(CoreGame::eScreenType screen) {
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowScreen(screen);
}

}  // namespace

// ---- camera reset ----

UI_CameraToDefaultBtnWidget::~UI_CameraToDefaultBtnWidget() {
  MarkDestroyed();
}

void UI_CameraToDefaultBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
}

void UI_CameraToDefaultBtnWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // A missing button reference leaves the widget without a handler instead of failing.
  if (CoreGame::UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(), {this, [](::IUI_TapHandler*) {
                                                       // The liveness check comes before Instance(), so a
                                                       // tap with no live camera rig is ignored.
                                                       if (CameraRig::IsAlive())
                                                         CameraRig::Instance().ResetToDefault();
                                                     }});
}

// ---- developer panel ----

UI_MainMenuBtnWidget::~UI_MainMenuBtnWidget() {
  MarkDestroyed();
}

void UI_MainMenuBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
}

void UI_MainMenuBtnWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // The developer panel is for testers: players never see its button.
  if (!CoreGame::cIsDevelopmentBuild) {
    // Returning here also skips the wiring below, so outside development builds the button gets no
    // listener from this method.
    ShowWidget(false);
    return;
  }
  Engine::Button* b = button.Get();
  if (b == nullptr || clickWired)
    return;
  // Guards against a second preparation: another listener would run the handler twice for one
  // click.
  clickWired = true;
  // The toolkit's event has no single removal: one listener for the
  // widget's life, inert once the widget is gone.
  b->OnClick().AddListener([self = CoreGame::WeakRef<UI_MainMenuBtnWidget>(this)] {
    CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
    // The listener can outlive the widget, so it holds a weak reference and tests it at each
    // click; a missing manager ends the click the same way.
    if (self.Target() == nullptr || ui == nullptr)
      return;
    if (CoreGame::IUI_ScreenWidget* panel = ui->GetWidgetFrame(CoreGame::eWidgetType::MainMenu))
      panel->ShowWidget(true);
  });
}

// ---- navigation ----

UI_NavigationBtnWidget::~UI_NavigationBtnWidget() {
  MarkDestroyed();
}

void UI_NavigationBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("navigationIcon", navigationIcon);
  visitor.Field("button", button);
}

// An empty optional equals no screen, so an unknown current screen leads to LocalMission, like
// every screen other than LocalMission itself.
CoreGame::eScreenType UI_NavigationBtnWidget::Destination(
    std::optional<CoreGame::eScreenType> current) {
  return current == CoreGame::eScreenType::LocalMission ? CoreGame::eScreenType::Ovenry
                                                        : CoreGame::eScreenType::LocalMission;
}

// Names the place the tap leads to, not the current screen, so its condition must stay in step
// with Destination: on LocalMission the target is Ovenry and the icon is "cafe".
const char* UI_NavigationBtnWidget::IconName(std::optional<CoreGame::eScreenType> current) {
  return current == CoreGame::eScreenType::LocalMission ? "cafe" : "phone";
}

void UI_NavigationBtnWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  WatchScreen();
  UpdateIcon();
  Engine::Button* b = button.Get();
  if (b == nullptr || clickWired)
    return;
  clickWired = true;
  b->OnClick().AddListener([self = CoreGame::WeakRef<UI_NavigationBtnWidget>(this)] {
    if (UI_NavigationBtnWidget* nav = self.Target()) {
      // Tried before the screen is opened, so that a change brought about by this first tap can
      // already reach the icon.
      nav->WatchScreen();
      OpenScreen(Destination(CurrentScreen()));
    }
  });
}

// The HUD is prepared before the screens controller exists; the watch then
// starts at the HUD's first showing or the first tap, whichever comes first.
void UI_NavigationBtnWidget::WatchScreen() {
  // The flag is set only once a listener has really been added. Early calls that find no manager
  // or no current screen therefore leave it false and a later call tries again, while calls after
  // success add no duplicate.
  if (screenWatched)
    return;
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    if (auto* current = ui->CurrentScreen()) {
      current->ChangeEvent().AddListener(WeakCallbacks(), {this, [this](auto*) { UpdateIcon(); }});
      screenWatched = true;
    }
}

void UI_NavigationBtnWidget::StartShowing(bool isInstant) {
  WatchScreen();
  // Refreshed even when the watch is already running or still cannot start, so the icon is current
  // as the showing begins.
  UpdateIcon();
  UI_Widget::StartShowing(isInstant);
}

void UI_NavigationBtnWidget::UpdateIcon() {
  Engine::Image* icon = navigationIcon.Get();
  if (icon == nullptr)
    return;
  const Engine::AssetRef& sprite =
      CoreGame::UI_CommonIconsStorage::GetSprite(IconName(CurrentScreen()));
  // Compares paths first, so the image is not given a sprite it already has when the screen
  // changes but the icon does not.
  if (icon->SpriteName().Path() != sprite.Path())
    icon->SetSpriteName(sprite.Path());
}

// ---- return ----

UI_ReturnButtonWidget::~UI_ReturnButtonWidget() {
  MarkDestroyed();
}

void UI_ReturnButtonWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("closeBtn", closeBtn);
}

void UI_ReturnButtonWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  if (CoreGame::UI_Button* b = closeBtn.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(), {this, [](::IUI_TapHandler*) {
                                                       OpenScreen(CoreGame::eScreenType::Ovenry);
                                                     }});
}

}  // namespace Client::View::UI::Widgets::Buttons

namespace Client::View::UI::Widgets::OvenryHUD {

UI_OvenryTopHud::~UI_OvenryTopHud() {
  MarkDestroyed();
}

void UI_OvenryTopHud::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget::Describe(visitor);
  visitor.Field("visitorsFlowWidget", visitorsFlowWidget);
}

void UI_OvenryTopHud::OnStartHiding(bool isInstant) {
  UI_ScreenWidget::OnStartHiding(isInstant);
  if (VisitorsFlow::UI_VisitorsFlowWidget* flow = visitorsFlowWidget.Get())
    flow->OnParentStartHiding();
}

}  // namespace Client::View::UI::Widgets::OvenryHUD
