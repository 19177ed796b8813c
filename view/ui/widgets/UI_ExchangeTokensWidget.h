#pragma once
// The token exchange popup (widget type ExchangeTokens): the content and
// its two views.
//
// UI_ExchangeTokensWidget: MountData shows the default view (gems for the
// missing amounts) when there are no lack prices, else the unavailable view
// (what cannot be exchanged); the background takes the shown view's size.
// The default view's started callback disables the close button, its
// completed callback runs the frame's exchange-completed callback; both die
// at the next mounting, when hiding completes and with the content. The
// close button hides the popup.
//
// UI_ExchangeTokensDefaultWidget: lists the missing amounts ("{0}{1}",
// symbol then amount, one per line), labels the confirm button with the
// gems merged by currency in the "exchange_tokens_default_conf" format and
// builds one ExchangeTokensRequest per mounting (one entry per pair: the
// currency's to-gems exchange type, the missing amount), sent through the
// shared "ExchangeTokensOperation" (one request at a time; a confirm while
// one runs sends nothing new). While it runs the confirm and close buttons
// are off; its completion turns them on, runs the completed callback on
// success only, and closes the popup. A confirm whose gems exceed the wallet
// sends nothing and shows the unavailable view with the missing gems.
//
// UI_ExchangeUnavailableWidget: lists copies of the lack prices ("{0}{1}",
// no separator). Confirm closes the popup, opens the bank and, whenever the
// bank's content is ready, highlights the lot ChooseBankLot picks among the
// bank's lots (none: nothing is highlighted). A bank screen that cannot
// show lots yet is opened bare and logged.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_PriceMediator.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_TradeLot;
class M_AbstractOperationData;
}  // namespace GameModels

namespace Client::View::UI::Widgets {

using ExchangePairs = std::vector<GameModels::BM_PriceMediator::ExchangePair>;
using LackPrices = std::vector<std::shared_ptr<GameModels::BM_Price_InGame>>;

class UI_ExchangeTokensWidget;

class UI_ExchangeTokensDefaultWidget final : public CoreGame::UI_Widget {
 public:
  static constexpr const char* cOperationUid = "ExchangeTokensOperation";

  ~UI_ExchangeTokensDefaultWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(UI_ExchangeTokensWidget& parentWidget,
                 ExchangePairs exchangePrices,
                 CoreGame::WeakDelegateArgs0 exchangeStartedCallback,
                 CoreGame::WeakDelegateArgs0 exchangeCompletedCallback);
  void OnConfirm();
  const tavrel::ExchangeTokensRequest& Request() const { return request; }

  Engine::Ref<Engine::TextLabel> lackPriceText;
  Engine::Ref<CoreGame::UI_Button> confirmButton;

 protected:
  void InitialPrepare() override;

 private:
  ExchangePairs exchangePrices;
  std::optional<CoreGame::WeakDelegateArgs0> exchangeStartedCallback;
  std::optional<CoreGame::WeakDelegateArgs0> exchangeCompletedCallback;
  GameModels::M_AbstractOperationData* operationData = nullptr;
  CoreGame::WeakRef<UI_ExchangeTokensWidget> parentWidget;
  tavrel::ExchangeTokensRequest request;
};

class UI_ExchangeUnavailableWidget final : public CoreGame::UI_Widget {
 public:
  ~UI_ExchangeUnavailableWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const LackPrices& lackPrices);
  void OnConfirm();
  const LackPrices& Lacks() const { return lacks; }

  // Among the bank's lots in its order: those rewarding a missing currency;
  // of them the single-token ones, else those without a real-money price,
  // else all; in that group the first covering a lack fully, else its last.
  // Null when no lot rewards a missing currency.
  static GameModels::BM_TradeLot* ChooseBankLot(const std::vector<GameModels::BM_TradeLot*>& lots,
                                                const LackPrices& lacks);

  Engine::Ref<Engine::TextLabel> lackPriceText;
  Engine::Ref<CoreGame::UI_Button> confirmButton;

 protected:
  void InitialPrepare() override;

 private:
  void OnBankReady();

  CoreGame::WeakCallbacksStorage dynamicCallbacks;
  LackPrices lacks;
};

class UI_ExchangeTokensWidget final : public CoreGame::UI_Widget_Content {
 public:
  ~UI_ExchangeTokensWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const ExchangePairs& exchangePrices,
                 const LackPrices& lackPrices,
                 std::optional<CoreGame::WeakDelegateArgs0> exchangeCompletedCallback);
  void ShowDefaultWidget(const ExchangePairs& exchangePrices,
                         std::optional<CoreGame::WeakDelegateArgs0> exchangeCompletedCallback);
  void ShowExchangeUnavailableWidget(const LackPrices& lackPrices);
  void ClearDataCallbacks() { modelWeakCallbacks.Clear(); }
  void EnableCloseButton(bool enable);

  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<UI_ExchangeTokensDefaultWidget> defaultWidget;
  Engine::Ref<UI_ExchangeUnavailableWidget> lackPricesWidget;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  void FitBackground(CoreGame::UI_Widget& shown);

  CoreGame::WeakCallbacksStorage modelWeakCallbacks;
};

}  // namespace Client::View::UI::Widgets
