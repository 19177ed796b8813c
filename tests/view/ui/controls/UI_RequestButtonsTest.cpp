// Request, buy and purchase buttons against the real model: operations,
// requests, prices and the wallet.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/text/FakeTextEngine.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/BM_PriceList_Real.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/ui/support/RecordingOverlays.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/IUI_ExchangeTokensWidget_Frame.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/controls/UI_RequestButton.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

using GameModels::M_AbstractOperationData;
using GameModels::M_OperationData;
using Requests::Request;
using Requests::Requester;

// The exchange popup: records its mounts and runs the completed callback
// when the test says the exchange went through.
class RecordingExchangeFrame final : public UI_ScreenWidget, public IUI_ExchangeTokensWidget_Frame {
 public:
  // Runs while the frame is still whole, before its members and bases are torn down.
  ~RecordingExchangeFrame() override { MarkDestroyed(); }
  // Keeps the sizes of the two lists and the callback, and buys nothing itself: the test decides
  // when the exchange has succeeded by invoking onCompleted.
  void MountData(const std::vector<GameModels::BM_PriceMediator::ExchangePair>& exchange,
                 const std::vector<std::shared_ptr<GameModels::BM_Price_InGame>>& lack,
                 WeakDelegateArgs0 completed) override {
    ++mounts;
    exchangeCount = exchange.size();
    lackCount = lack.size();
    onCompleted = completed;
  }
  int mounts = 0;
  size_t exchangeCount = 0, lackCount = 0;
  // Empty until the first mount, so a test has to check mounts before it dereferences this.
  std::optional<WeakDelegateArgs0> onCompleted;
};

// The count is in the token's raw units: 250 of gold is shown as 2.50.
config_game::Price PriceOf(const char* token, uint32_t count) {
  config_game::Price price;
  auto* t = price.add_tokens();
  t->set_tokentypeid(token);
  t->set_count(count);
  return price;
}

// Puts the buttons on a real model with one exchange, one in-game lot and one real-money lot.
// Requests go no further than the Requester's queue: a test pops them and completes them by hand,
// which makes the time in flight as long as it needs.
class UI_RequestButtonsTest : public ModelTest::ModelFixture {
 protected:
  // The config has to be complete before Load(), and the model has to exist before the UI manager
  // and the buttons that read it.
  UI_RequestButtonsTest() {
    // One gem buys 100 gold; this is what lets a wallet short of gold but holding gems be offered
    // an exchange.
    config_game::ExchangeType& exchange = configs.exchanges.emplace_back();
    exchange.set_exchangetypeid(7);
    exchange.set_paytokentypeid("gems");
    exchange.set_paytokencount(1);
    exchange.set_resulttokentypeid("gold");
    exchange.set_resulttokencount(100);
    configs.AddLot("gems_pack");
    config_game::LotType* real = configs.shop.add_externallottypes();
    real->set_lottypeid("pack_lot");
    auto* product = real->add_producttypes();
    product->set_platform("editor");
    // The same product id is given to the fake store, which is how the lot's price is found.
    product->set_productid("pack_1");
    Load();
    CreateModel();
    auto& object = rt.Scenes().ActiveScene().CreateObject("ui", Engine::TransformKind::Rect);
    manager = &object.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(*manager);
  }

  // Sets both balances in one document and flushes, so mounted buttons have seen the change by the
  // time it returns. Amounts are raw: 1000 is 10.00 gold.
  void Wallet(uint32_t gold, uint32_t gems) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gold", gold);
    ModelTest::SetToken(doc, "gems", gems);
    ApplyAndFlush(doc);
  }

  // Builds the button detached so that setup can fill formats and state texts before it is
  // attached and initialized. Each call makes a new object, so buttons of one test share no state.
  template <class T>
  T& Make(std::function<void(T&)> setup = {}) {
    auto& object = rt.Scenes().ActiveScene().CreateObject("button", Engine::TransformKind::Rect);
    auto button = std::make_unique<T>();
    button->button = &object.AddComponent<Engine::Button>();
    button->label =
        &object.CreateChild("label", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
    button->clickAudioType = eAudioEventType::Empty;
    // Calling an empty std::function throws, and most tests pass no setup.
    if (setup)
      setup(*button);
    auto& b = static_cast<T&>(object.AttachComponent(std::move(button)));
    BaseUtils::TryInitialize(b);
    return b;
  }

  // The counter rises when a request is built, not when a button is tapped, so a refused tap
  // leaves it alone. The lambda keeps the pointer, so the counter has to outlive the operation.
  // The request lands in the Requester's queue, where Pop() finds it.
  static M_OperationData Operation(int* builds) {
    return M_OperationData("Test:op", [builds]() -> M_AbstractOperationData::RequestPtr {
      ++*builds;
      tavrel::MakeInGamePurchaseRequest request;
      request.set_lottypeid("gems_pack");
      return Requester::Instance()->Add(std::move(request));
    });
  }
  // An operation that counts the requests it builds, sold for one gold price
  // (in hundredths).
  struct GoldSale {
    explicit GoldSale(uint32_t gold) : price(PriceOf("gold", gold)) {}
    // The operation points at this object's counter and the list at its price, so a copy would go
    // on using the original's. For the same reason builds is declared before operation, and price
    // before list.
    GoldSale(const GoldSale&) = delete;
    GoldSale& operator=(const GoldSale&) = delete;
    int builds = 0;
    M_OperationData operation = Operation(&builds);
    const config_game::Price price;
    GameModels::BM_PriceList_InGame list{&price};
  };
  // Takes the request off the queue and gives null when none is waiting, which the tests use to
  // show that a tap built nothing.
  static std::shared_ptr<Request> Pop() { return Requester::Instance()->PopNextRequest(); }
  static std::string LabelOf(UI_Button& b) { return b.Label()->Text(); }

  // Before the model: real-money prices listen for the store when made.
  ModelTest::FakeStoreTransport transport;
  UiTest::UiTestLobby lobby;
  UI_Manager* manager = nullptr;
  WeakCallbacksStorage owner;
};

TEST_F(UI_RequestButtonsTest, OneRequestPerFlightAndReadyAgainWhateverTheResult) {
  int builds = 0;
  M_OperationData operation = Operation(&builds);
  auto& button = Make<UI_RequestStateButton>();
  button.SetOperationData(&operation);
  // One button goes through three flights in a row, so each result has to leave it able to send
  // again.
  for (int code : {200, 400, -4}) {
    button.OnTap();
    button.OnTap();  // NotReady now: refused
    EXPECT_EQ(button.CurrentRequestState(), eRequestButtonViewState::NotReady) << code;
    auto request = Pop();
    ASSERT_NE(request, nullptr);
    // Two taps, one request: the second found the button NotReady and queued nothing.
    EXPECT_EQ(Pop(), nullptr) << code;
    request->Complete(code, nullptr);
    EXPECT_EQ(button.CurrentRequestState(), eRequestButtonViewState::Normal) << code;
  }
  // Six taps in all, three of them accepted.
  EXPECT_EQ(builds, 3);
}

TEST_F(UI_RequestButtonsTest, MountingWhileARequestIsInFlightShowsNotReadyAtOnce) {
  int builds = 0;
  M_OperationData operation = Operation(&builds);
  // The request starts from the operation before the button exists, so the button cannot have
  // heard it begin and has to read the state when it is mounted.
  operation.CreateRequest();
  auto& button = Make<UI_RequestStateButton>();
  button.SetOperationData(&operation);
  EXPECT_EQ(button.CurrentRequestState(), eRequestButtonViewState::NotReady);
  Pop()->Complete(200, nullptr);
  EXPECT_EQ(button.CurrentRequestState(), eRequestButtonViewState::Normal);
  // Unmounted: a later request of the operation is not watched.
  button.ClearModel();
  // This request stays in flight, yet the button reads Normal because ClearModel ended its tie to
  // the operation.
  operation.CreateRequest();
  EXPECT_EQ(button.CurrentRequestState(), eRequestButtonViewState::Normal);
}

TEST_F(UI_RequestButtonsTest, LabelsComposeThePricesThroughTheirFormat) {
  // Ten gold against a price of 2.50 keeps the state at Normal, whose text is the one under test.
  Wallet(1000, 10);
  GoldSale sale(250);
  // Has to outlive the list below, which is built on a pointer to it.
  const config_game::Price none;
  GameModels::BM_PriceList_InGame empty(&none);
  struct Case {
    const char* label;
    GameModels::BM_PriceList* prices;
    const char* textKey;
    bool shortEmpty;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // Gold is kept in hundredths; missing translations show their ids.
      {"words around the price", &sale.list, "Buy for {0}!", false, "Buy for 2.50!"},
      {"the price alone", &sale.list, "{0}", false, "2.50"},
      {"empty list, placeholder only", &empty, "{0}", false, "price_empty"},
      {"empty list, short", &empty, "{0}", true, "price_empty_short"},
      {"empty list, words", &empty, "Free {0}", false, "Free "},
  };
  for (const Case& c : cases) {
    auto& button = Make<UI_BuyStateButton>([&](UI_BuyStateButton& b) {
      // Two formats are nested: this one turns a price into text, here the amount alone, and the
      // result replaces {0} in the state's text. So 250 becomes "2.50", then "Buy for 2.50!".
      b.priceFormat = "{1}";
      b.useShortEmptyPrice = c.shortEmpty;
      b.normalState.MountStateData("", c.textKey);
    });
    // With both callbacks absent the button keeps its own way of buying and exchanging.
    button.MountModel(c.prices, &sale.operation, std::nullopt, std::nullopt);
    EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::Normal) << c.label;
    EXPECT_EQ(LabelOf(button), c.expected) << c.label;
  }
}

TEST_F(UI_RequestButtonsTest, AStateAppliedAgainComposesTheLabelThatNoLongerShowsItsPrices) {
  Wallet(1000, 10);
  GoldSale sale(250);
  auto& button = Make<UI_BuyStateButton>([](UI_BuyStateButton& b) {
    b.priceFormat = "{1}";
    b.normalState.MountStateData("", "Buy {0}");
    // The same text as the normal state, so the label due after the switch equals the one composed
    // before it. A button that compared just those two would leave the overwritten text standing.
    b.customState.MountStateData("", "Buy {0}");
  });
  button.MountModel(&sale.list, &sale.operation, std::nullopt, std::nullopt);
  ASSERT_EQ(LabelOf(button), "Buy 2.50");
  // No frame passes: every state applied sets the look again.
  button.Label()->SetText("written over");
  button.EnableCustomState(true);
  EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::Custom);
  EXPECT_EQ(LabelOf(button), "Buy 2.50");
  // Changing the field composes nothing by itself; the state applied next picks it up.
  button.priceFormat = "{1}!";
  button.EnableCustomState(false);
  EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::Normal);
  EXPECT_EQ(LabelOf(button), "Buy 2.50!");
}

TEST_F(UI_RequestButtonsTest, ShortWalletOpensTheExchangeAndItsSuccessBuysAtOnce) {
  // The price of 400 leaves 250 gold missing, which the five gems can cover. That is why one
  // exchange pair and no lack are expected below.
  Wallet(150, 5);
  auto& frameObject =
      rt.Scenes().ActiveScene().CreateObject("exchange", Engine::TransformKind::Rect);
  auto& frame = frameObject.AddComponent<RecordingExchangeFrame>();
  BaseUtils::TryInitialize(frame);
  frame.Init(eWidgetType::ExchangeTokens);
  // The button is given no reference to the frame; it reaches it through the manager under this
  // widget type.
  manager->SetScreenWidget(eWidgetType::ExchangeTokens, &frame);

  GoldSale sale(400);
  auto& button = Make<UI_BuyStateButton>();
  button.MountModel(&sale.list, &sale.operation, std::nullopt, std::nullopt);
  EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::NotEnoughMoney);
  button.OnTap();
  // A tap without enough money builds no request; it leads to the exchange instead.
  EXPECT_EQ(sale.builds, 0);
  ASSERT_EQ(frame.mounts, 1);
  EXPECT_EQ(frame.exchangeCount, 1u);
  EXPECT_EQ(frame.lackCount, 0u);
  EXPECT_TRUE(frame.IsActiveSelf().Value());
  // Success buys without a second tap. The wallet still holds 150 here, so the continuation does
  // not wait for the new balance.
  frame.onCompleted->Invoke();
  EXPECT_EQ(sale.builds, 1);
}

TEST_F(UI_RequestButtonsTest, OwnersCustomCallbacksTakeTheBuyAndTheExchange) {
  Wallet(150, 5);
  GoldSale sale(400);
  std::vector<std::string> journal;
  std::optional<WeakDelegateArgs0> continuation;
  auto& button = Make<UI_BuyStateButton>();
  button.MountModel(
      &sale.list, &sale.operation,
      UI_BuyStateButton::BuyCallback(owner, {this,
                                             [&](M_AbstractOperationData* op) {
                                               // Compares addresses: the callback has to receive
                                               // the very operation that was mounted.
                                               journal.push_back(op == &sale.operation ? "buy"
                                                                                       : "?");
                                             }}),
      UI_BuyStateButton::ExchangeCallback(owner, {this, [&](const WeakDelegateArgs0& next) {
                                                    // The owner gets the rest of the exchange as a
                                                    // delegate and may run it later, so the test keeps a
                                                    // copy.
                                                    journal.push_back("exchange");
                                                    continuation = next;
                                                  }}));
  button.OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"exchange"}));
  // The continuation opens the popup; there is none here, so nothing buys.
  continuation->Invoke();
  // The button is not mounted again; the wallet's change alone moves it from NotEnoughMoney to
  // Normal.
  Wallet(1000, 5);
  EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::Normal);
  button.OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"exchange", "buy"}));
  // With a buy callback in place the button leaves the request to the owner, so nothing was built.
  EXPECT_EQ(sale.builds, 0);
}

TEST_F(UI_RequestButtonsTest, PricesNotKnownYetShowNotReady) {
  int builds = 0;
  M_OperationData operation = Operation(&builds);
  auto& button = Make<UI_BuyStateButton>();
  // A null list stands for prices that have not arrived; the operation itself is ready, so the
  // missing list alone blocks the tap.
  button.MountModel(nullptr, &operation, std::nullopt, std::nullopt);
  EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::NotReady);
  button.OnTap();
  EXPECT_EQ(builds, 0);
}

TEST_F(UI_RequestButtonsTest, PooledPurchaseButtonGetsItsPriceFormatBackAfterARealLot) {
  Wallet(0, 50);
  auto& button = Make<UI_PurchaseStateButton>([](UI_PurchaseStateButton& b) {
    // The three states share one text, so the label check at the end does not depend on which of
    // them the button is in.
    b.normalState.MountStateData("", "{0}");
    b.notReadyState.MountStateData("", "{0}");
    b.notEnoughMoneyState.MountStateData("", "{0}");
  });
  GameModels::BM_TradeLot& real = *Root().TradeLots().Lots().at("pack_lot");
  GameModels::BM_TradeLot& inGame = *Root().TradeLots().Lots().at("gems_pack");
  button.MountModel(real, std::nullopt, std::nullopt);
  EXPECT_TRUE(button.IsRealLot());
  // A real-money price is shown as one piece of text, so the mount narrows the format to a single
  // placeholder.
  EXPECT_EQ(button.priceFormat, "{0}");
  // The gold balance is zero, yet a real-money lot is not measured against the wallet.
  EXPECT_FALSE(button.IsNotEnoughMoney());
  button.MountModel(inGame, std::nullopt, std::nullopt);
  EXPECT_FALSE(button.IsRealLot());
  // The in-game mount has to bring back both placeholders, or a reused button would go on showing
  // prices in the real lot's form.
  EXPECT_EQ(button.priceFormat, "{0}{1}");
  EXPECT_EQ(LabelOf(button), inGame.PriceList()->GetUiPricesText("{0}{1}", true, false).at(0));
}

TEST_F(UI_RequestButtonsTest, RealMoneyLabelFallsBackOnTheIsoCodeWhenTheFontLacksTheSign) {
  // The amount is in millionths: 1,990,000 is 1.99. The store's own text and the currency code
  // come beside it, and the label picks between them.
  transport.products.Add("pack_1", 1'990'000, "1,99 \u20AC", "EUR");
  transport.ReportStore(true);
  Flush();
  Engine::FakeTextEngine font;
  // The text engine is shared by the process, so the local font has to be taken out again before
  // it goes out of scope.
  Engine::ITextEngine::SetInstance(&font);
  auto& button = Make<UI_PurchaseStateButton>(
      [](UI_PurchaseStateButton& b) { b.normalState.MountStateData("", "Buy {0}"); });
  GameModels::BM_TradeLot& real = *Root().TradeLots().Lots().at("pack_lot");
  button.MountModel(real, std::nullopt, std::nullopt);
  EXPECT_EQ(button.CurrentBuyState(), eBuyButtonViewState::Normal);
  EXPECT_EQ(LabelOf(button), "Buy 1,99 \u20AC");
  font.SetMissingGlyphs({U'\u20AC'});
  // Mounted again because the label was composed while the font still had the sign. The fallback
  // builds on the amount and code, hence the point in "1.99" where the store's text has a comma.
  button.MountModel(real, std::nullopt, std::nullopt);
  EXPECT_EQ(LabelOf(button), "Buy 1.99 EUR");
  // A failed EXPECT does not leave the test, so this still runs after one.
  Engine::ITextEngine::SetInstance(nullptr);
}

TEST_F(UI_RequestButtonsTest, AStateThatStaysComposesTheRealPriceWhenTheStoreBringsIt) {
  // A real-money list never raises a price change: only its ready flag
  // tells the button, and Custom or Disabled stays as it was.
  struct Case {
    const char* label;
    bool custom;        // else disabled
    bool frameBetween;  // the store answers a frame after the mount, or in its pass
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"custom, answer a frame later", true, true, "Offer 1,99 \u20AC"},
      {"custom, answer in the mount's pass", true, false, "Offer 1,99 \u20AC"},
      {"disabled, answer a frame later", false, true, "Closed 1,99 \u20AC"},
      {"disabled, answer in the mount's pass", false, false, "Closed 1,99 \u20AC"},
  };
  int builds = 0;
  M_OperationData operation = Operation(&builds);
  for (const Case& c : cases) {
    // A new store for each case, made before the list that listens to it and destroyed after it.
    ModelTest::FakeStoreTransport store;  // not answered yet
    store.products.Add("pack_1", 1'990'000, "1,99 \u20AC", "EUR");
    GameModels::BM_PriceList_Real list("pack_1");
    auto& button = Make<UI_BuyStateButton>([](UI_BuyStateButton& b) {
      b.priceFormat = "{0}";
      b.customState.MountStateData("", "Offer {0}");
      b.disabledState.MountStateData("", "Closed {0}");
    });
    // The state is set before the mount, so the button is already in Custom or Disabled when the
    // list arrives and has no state change to prompt a new label.
    if (c.custom)
      button.EnableCustomState(true);
    else
      button.EnableBtn(false);
    button.MountModel(&list, &operation, std::nullopt, std::nullopt);
    // Until the store answers, the price part is empty and the words around it stay.
    EXPECT_EQ(LabelOf(button), c.custom ? "Offer " : "Closed ") << c.label;
    // Flushing here lets the mount's own pass finish first; without it the answer falls into that
    // same pass. Both orders have to end with the price in the label.
    if (c.frameBetween)
      Flush();
    store.ReportStore(true);
    Flush();
    EXPECT_TRUE(button.IsPriceReady()) << c.label;
    EXPECT_EQ(LabelOf(button), c.expected) << c.label;
    // The button lives on in the scene while the list ends with this round, so it has to let go of
    // the list first.
    button.ClearModel();
  }
}

TEST_F(UI_RequestButtonsTest, PlainRequestButtonSwitchesItsLayers) {
  int builds = 0;
  M_OperationData operation = Operation(&builds);
  auto& object = rt.Scenes().ActiveScene().CreateObject("plain", Engine::TransformKind::Rect);
  auto& plain = object.AddComponent<UI_RequestButton>();
  plain.button = &object.AddComponent<Engine::Button>();
  // One layer for each of the two states, ready and not ready, in place before initialization.
  for (int i = 0; i < 2; ++i)
    plain.layers.items.emplace_back().Set(
        &object.CreateChild("layer", Engine::TransformKind::Rect).GetTransform());
  BaseUtils::TryInitialize(plain);
  plain.SetOperationData(&operation);
  plain.OnTap();
  EXPECT_FALSE(plain.IsReady());
  EXPECT_TRUE(plain.IsActiveLayer(UI_RequestButton::cLAYER_NOT_READY_STATE));
  EXPECT_FALSE(plain.button.Get()->Interactable());
  plain.SetIsEnabled(false);  // the not-ready layer never shows when disabled
  EXPECT_TRUE(plain.IsActiveLayer(UI_RequestButton::cLAYER_READY_STATE));
  EXPECT_FALSE(plain.IsActiveLayer(UI_RequestButton::cLAYER_NOT_READY_STATE));
  // The request ends while the button is disabled, so enabling it afterwards has to show the ready
  // layer and not the state it was disabled in.
  Pop()->Complete(-4, nullptr);
  plain.SetIsEnabled(true);
  EXPECT_TRUE(plain.IsReady());
  EXPECT_TRUE(plain.IsActiveLayer(UI_RequestButton::cLAYER_READY_STATE));
  EXPECT_TRUE(plain.button.Get()->Interactable());
  EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace CoreGame
