#include "view/ui/shop/UI_EnvironmentEditorScreen.h"

#include "model/commerce/BM_TradeLot.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/ui/IUI_LotScreens.h"

namespace CoreGame {

UI_EnvironmentEditorScreen::UI_EnvironmentEditorScreen() {
  bakeBackground = false;
  session.SetEndedHandler([this](eScreenType next, const std::string& abandonedLot) {
    OnCompleteEdit(next, abandonedLot);
  });
}

UI_EnvironmentEditorScreen::~UI_EnvironmentEditorScreen() {
  Uninstall();
  // The session's own destruction cancels what is left; nothing is shown
  // from a screen that goes.
  session.SetEndedHandler([](eScreenType, const std::string&) {});
}

void UI_EnvironmentEditorScreen::OnConstructed() {
  UI_Screen::OnConstructed();
  IUI_EnvironmentEditorScreen::SetInstance(this);
}

void UI_EnvironmentEditorScreen::Uninstall() {
  if (IUI_EnvironmentEditorScreen::Instance() == this)
    IUI_EnvironmentEditorScreen::SetInstance(nullptr);
}

bool UI_EnvironmentEditorScreen::IsCurrentScreen() const {
  return UI_Manager::IsAlive() && UI_Manager::Instance().CurrentScreenPtr() == this;
}

bool UI_EnvironmentEditorScreen::IsMovementUpdateEnabled() const {
  return !hiding && session.IsMovementUpdateEnabled();
}

void UI_EnvironmentEditorScreen::MountData(V_EnvObject& object,
                                           float objX,
                                           float objY,
                                           float fingerX,
                                           float fingerY) {
  lotTypeId.clear();
  session.MountData(object, objX, objY, fingerX, fingerY);
}

void UI_EnvironmentEditorScreen::MountData(GameModels::BM_TradeLot& tradeLot, bool hasInInventory) {
  const bool wasOpen = session.IsOpen();
  session.MountData(tradeLot, hasInInventory);
  if (!wasOpen)
    lotTypeId = tradeLot.LotTypeId();
}

void UI_EnvironmentEditorScreen::StartMove(const glm::vec2& objectPosition,
                                           const glm::vec2& fingerPosition) {
  if (!hiding)
    session.StartMove(objectPosition, fingerPosition);
}

void UI_EnvironmentEditorScreen::UpdateInput(const glm::vec2& fingerPosition) {
  if (!hiding)
    session.UpdateInput(fingerPosition);
}

void UI_EnvironmentEditorScreen::TrySingleMove(const glm::vec2& fingerPosition) {
  if (!hiding)
    session.TrySingleMove(fingerPosition);
}

void UI_EnvironmentEditorScreen::OnUpdate() {
  UI_Screen::OnUpdate();
  if (UI_Screen::IsReady().Value())
    session.Tick();
}

void UI_EnvironmentEditorScreen::OnCompleteShowing() {
  hiding = false;
  readyWait.Clear();
  if (!session.IsOpen()) {
    // Shown without an edit: an empty screen the back key leaves.
    UI_Screen::OnCompleteShowing();
    return;
  }
  using Arg = ReadyProperty::EventArg;
  session.IsReady().InstantChangeEvent().AddListener(
      readyWait, Callback<Arg>([this](Arg ready) {
        if (!ready->Value() || UI_Screen::IsReady().Value())
          return;
        readyWait.Clear();
        UI_Screen::OnCompleteShowing();
      }),
      true);
}

void UI_EnvironmentEditorScreen::OnStartHiding(bool isInstant) {
  hiding = true;
  readyWait.Clear();
  session.StopMove();
  UI_Screen::OnStartHiding(isInstant);
}

void UI_EnvironmentEditorScreen::OnCompleteHiding() {
  UI_Screen::OnCompleteHiding();
  session.StopMove();
  Clear();
}

bool UI_EnvironmentEditorScreen::OnBackButton() {
  if (!session.IsOpen())
    return UI_Screen::OnBackButton();
  session.Cancel();
  return true;
}

void UI_EnvironmentEditorScreen::OnCompleteEdit(eScreenType next, const std::string& abandonedLot) {
  if (clearing)
    return;
  std::string lot = abandonedLot.empty() ? lotTypeId : abandonedLot;
  lotTypeId.clear();
  IUI_LotScreens* lots = IUI_LotScreens::Instance();
  if (next == eScreenType::Shop && !lot.empty() && lots != nullptr) {
    lots->OpenShopElement(lot);
    return;
  }
  if (UI_Manager::IsAlive())
    UI_Manager::Instance().ShowScreen(next, false);
}

void UI_EnvironmentEditorScreen::Clear() {
  lotTypeId.clear();
  // An edit cancelled here opens no screen: the screen is going or gone.
  clearing = true;
  session.Cancel();
  clearing = false;
}

void UI_EnvironmentEditorScreen::ClearBeforeDespawn() {
  readyWait.Clear();
  Clear();
  UI_Screen::ClearBeforeDespawn();
}

void UI_EnvironmentEditorScreen::ClearBeforeDestroy() {
  Uninstall();
  UI_Screen::ClearBeforeDestroy();
}

}  // namespace CoreGame
