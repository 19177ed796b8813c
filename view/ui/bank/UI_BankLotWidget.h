#pragma once
// UI_BankLotWidget: one lot of the bank, or an empty slot (a placeholder)
// when it has none. Its buy button shows its Custom look while the lot's
// real-money price has not come from the store, and a tap in that state
// says why the lot cannot be bought. Buying in gems asks first unless the
// lot gives gold only; real money never asks here. A purchase that fails
// shows "msgbox_inapp_purchase_failed" naming the lot. Main thread only.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "requests/IRequest.h"
#include "view/ui/shop/UI_TradeLot.h"

namespace CoreGame {

class UI_BankLotWidget : public UI_TradeLot {
 public:
  ~UI_BankLotWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_TradeLot& lotModel,
                 const std::string& defaultStyleName,
                 const std::string& lockedStyleName) override;
  bool ShowCantBuyReason() override;
  void UpdateView() override;
  bool TryBuyObj(GameModels::M_AbstractOperationData* operationData) override;
  void MountPlaceholder();
  void OnCompleteBuyRequest(Requests::IRequest& request);

  bool IsPlaceholder() const { return CurrentModel() == nullptr; }
  // Whether a gems purchase of this lot asks for a confirmation first.
  static bool AsksBeforeBuying(const GameModels::BM_TradeLot& lot);
  static bool HasRealPrice(const GameModels::BM_TradeLot& lot);

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> PlaceholderView;
  Engine::Ref<Engine::SceneObject> ContentView;
  Engine::Ref<Engine::SceneObject> BadgeView;
  Engine::Ref<Engine::TextLabel> BadgeLabel;

 private:
  void Buy(GameModels::M_AbstractOperationData& operationData);
  static void ShowMessage(const std::string& localizedText,
                          bool withCancel,
                          WeakDelegateArgs1<bool> answer);

  WeakCallbacksStorage buyRequestCallbacks;
};

}  // namespace CoreGame
