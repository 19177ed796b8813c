#pragma once
// UI_DustWalletWidget: the HUD's ticket wallet. It shows the chosen ticket
// (a valuable element whose token view data lists the Ticket group) and a
// drop-down of one small wallet per ticket, made once when it is prepared
// from the "prefab_ui_currencyWallet" template, in the inventory's order.
//
// The chosen ticket is kept under "lastTicketToken" in the local store. A
// stored ticket that is empty, or that names no ticket wallet, gives way to
// the first ticket holding any (the first ticket when none does), and the
// replacement is stored. With no ticket at all the wallet hides and stores
// nothing. A ticket wallet shows while its ticket holds any.
//
// The change button opens the drop-down (fades in over showTime, stays
// stayTime, fades out over hideTime; a stay of 0 keeps it open) only when
// more than one ticket either holds any or is the chosen one. A tap on a
// ticket chooses it and closes the drop-down at once.
//
// It follows the model across reloads (UI_ModelWidget): at a release every
// ticket wallet lets go of its ticket and the change button does nothing;
// the next mount gives each wallet the new model's ticket of its id (a
// ticket new to the model gets a wallet of its own) and chooses again as
// above. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/framework/UI_ModelWidget.h"

namespace CoreGame {

class UI_DustWalletWidget : public UI_ModelWidgetOf<UI_CurrencyWidget> {
 public:
  static constexpr std::string_view lastTokenSaveKey = "lastTicketToken";

  ~UI_DustWalletWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  const std::string& CurrentTokenTypeId() const { return currentTokenTypeId; }
  const std::vector<UI_CurrencyWidget*>& TicketWallets() const { return ticketWallets; }
  bool IsTicketChangeAvailable() const;
  void ChangeCurrentTokenType(UI_CurrencyWidget& wallet);
  void OnChangeButton();

  // ---- editor settings ----
  Engine::Ref<UI_Button> changeButton;
  Engine::Ref<Engine::CanvasGroup> dropDownContainer;
  Engine::Ref<Engine::RectTransform> checkedView;
  glm::vec2 checkedViewOffset{0.0f};
  float showTime = 1.0f;
  float stayTime = 1.5f;
  float hideTime = 1.0f;

 protected:
  void PrepareWidget() override;
  void MountModel(GameModels::BM_Root& root) override;
  void ReleaseModel() override;

 private:
  UI_CurrencyWidget* WalletFor(const std::string& id);
  void UpdateWalletsView();
  void SetAvailableOrDefaultWallet();
  void CreateTween_Show();
  void CreateTween_Hide(float delay);
  void CompleteTween();
  static int64_t AmountOf(const UI_CurrencyWidget& wallet);
  static std::string TokenOf(const UI_CurrencyWidget& wallet);

  std::vector<UI_CurrencyWidget*> ticketWallets;
  // The ticket id of each wallet, known while released.
  std::vector<std::string> ticketIds;
  std::string currentTokenTypeId;
  Engine::TweenRef<Engine::Tween> tween;
  bool hiddenForNoTicket = false;
};

}  // namespace CoreGame
