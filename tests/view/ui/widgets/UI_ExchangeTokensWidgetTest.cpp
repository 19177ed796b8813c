// The token exchange popup: the default view's texts, its one request per
// mounting, the gems check at confirm, the unavailable view, and the bank
// lot it highlights (over the strict bank frame).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "requests/Request.h"
#include "requests/RequestResultCodes.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget_Frame.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::ExchangePairs;
using Client::View::UI::Widgets::LackPrices;
using Client::View::UI::Widgets::UI_ExchangeTokensWidget;
using Client::View::UI::Widgets::UI_ExchangeUnavailableWidget;
using Client::View::UI::Widgets::Frames::UI_ExchangeTokensWidget_Frame;
using CoreGame::eWidgetType;
using GameModels::BM_Price_InGame;

// Takes the exchange popup through its two views on a config with two exchanges and four bank
// lots. Each opening mounts the price pairs and lacking prices first and then shows the frame:
// pairs lead to the default view, which sends the exchange request, while lacks alone lead to the
// unavailable view, which leads to the bank. Tests pop the request and complete it themselves, so
// they can look at the popup while it runs. The journal collects the success callback and the
// bank's calls in order, and the lot choice is also tested directly, without a popup.
std::shared_ptr<BM_Price_InGame> Price(const std::string& currency, int32_t amount) {
  return std::make_shared<BM_Price_InGame>(currency, amount);
}

class UI_ExchangeTokensWidgetTest : public PopupFixture {
 protected:
  UI_ExchangeTokensWidgetTest() {
    // Both exchanges give 10 of their currency for 3 gems, so 30 gold costs 3 × 3 = 9 gems and 20
    // tix costs 2 × 3 = 6. The pairs passed to Open() keep to this rate.
    for (auto [id, currency] : {std::pair{7u, "gold"}, std::pair{8u, "tix"}}) {
      config_game::ExchangeType& exchange = configs.exchanges.emplace_back();
      exchange.set_exchangetypeid(id);
      exchange.set_paytokentypeid("gems");
      exchange.set_paytokencount(3);
      exchange.set_resulttokentypeid(currency);
      exchange.set_resulttokencount(10);
    }
    configs.AddToken("tix");
    for (const char* id : {"gold", "gems", "tix"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    // Bank lots, in the bank's order.
    AddBankLot("gold_small", {{"gold", 100}}, false);
    AddBankLot("gold_big", {{"gold", 500}}, true);
    AddBankLot("mixed", {{"gold", 1000}, {"gems", 5}}, false);
    AddBankLot("mixed_real", {{"gold", 2000}, {"gems", 9}}, true);
    Load();
    CreateModel();
  }

  // A real money lot goes into the shop's external lots and gets a product for the "editor"
  // platform; any other is added as an ordinary lot. The rewards are filled the same way for both,
  // and the call order is kept in bankOrder.
  void AddBankLot(const std::string& id,
                  std::vector<std::pair<std::string, uint32_t>> rewards,
                  bool realMoney) {
    config_game::LotType* lot =
        realMoney ? configs.shop.add_externallottypes() : &configs.AddLot(id);
    lot->set_lottypeid(id);
    if (realMoney) {
      auto* product = lot->add_producttypes();
      product->set_platform("editor");
      product->set_productid(id + "_product");
    }
    for (const auto& [token, count] : rewards) {
      auto* entry = lot->mutable_reward()->add_tokens();
      entry->set_tokentypeid(token);
      entry->set_count(count);
    }
    bankOrder.push_back(id);
  }
  // The pointers are borrowed from the model and hold only as long as it does. An unknown id
  // throws at at(), and the given order is kept, which matters because the choice may fall on the
  // last lot of a group.
  std::vector<GameModels::BM_TradeLot*> BankLots(const std::vector<std::string>& ids) {
    std::vector<GameModels::BM_TradeLot*> out;
    for (const std::string& id : ids)
      out.push_back(Root().TradeLots().Lots().at(id).get());
    return out;
  }
  void Wallet(uint32_t gems) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gems", gems);
    ApplyAndFlush(doc);
  }
  UI_ExchangeTokensWidget_Frame& Exchange() {
    return WidgetFrame<UI_ExchangeTokensWidget_Frame>(eWidgetType::ExchangeTokens);
  }
  UI_ExchangeTokensWidget& Open(const ExchangePairs& pairs, const LackPrices& lacks) {
    // Mounting comes before showing, and each mounting gives the popup a new request, so one test
    // can open it several times.
    Exchange().MountData(pairs, lacks, {done, [this] { journal.push_back("exchanged"); }});
    Exchange().ShowWidget(true);
    Frame();
    UI_ExchangeTokensWidget* content = Exchange().Content().Value();
    EXPECT_NE(content, nullptr);
    return *content;
  }

  std::vector<std::string> bankOrder;
  CoreGame::WeakCallbacksStorage done;
};

TEST_F(UI_ExchangeTokensWidgetTest, TheDefaultViewBuildsOneRequestPerMountingAndSendsItOnce) {
  BuildUi();
  Wallet(50);
  // 30 gold for 9 gems and 20 tix for 6 gems: two lines, one merged gem price.
  UI_ExchangeTokensWidget& popup =
      Open({{Price("gold", 30), Price("gems", 9)}, {Price("tix", 20), Price("gems", 6)}}, {});
  auto* view = popup.defaultWidget.Get();
  ASSERT_TRUE(view->IsActiveSelf().Value());
  EXPECT_FALSE(popup.lackPricesWidget.Get()->IsActiveSelf().Value());
  EXPECT_EQ(view->lackPriceText.Get()->Text(),
            Price("gold", 30)->GetUiPriceTextFormated("{0}{1}", false) + "\n" +
                Price("tix", 20)->GetUiPriceTextFormated("{0}{1}", false));
  // The two gem prices, 9 and 6, appear on the button as one sum of 15.
  EXPECT_EQ(view->confirmButton.Get()->Label()->Text(),
            Price("gems", 15)->GetUiPriceTextFormated("exchange_tokens_default_conf", false));

  // The second confirm calls the view directly and so does not depend on the button being
  // disabled: the view itself must hold back a repeat.
  view->confirmButton.Get()->OnTap();
  view->OnConfirm();  // a second confirm while the first runs sends nothing new
  const auto sent = PopRequest();
  const auto* request = As<tavrel::ExchangeTokensRequest>(sent);
  ASSERT_NE(request, nullptr);
  ASSERT_EQ(request->entries_size(), 2);
  EXPECT_EQ(request->entries(0).exchangetypeid(), 7u);
  // The count is the amount of the currency received, 30, not the 3 times the exchange is applied.
  // The entries keep the order of the pairs.
  EXPECT_EQ(request->entries(0).resulttokencount(), 30u);
  EXPECT_EQ(request->entries(1).exchangetypeid(), 8u);
  EXPECT_EQ(request->entries(1).resulttokencount(), 20u);
  EXPECT_EQ(PopRequest(), nullptr);
  // While it runs the popup cannot be closed or confirmed again.
  EXPECT_FALSE(view->confirmButton.Get()->IsEnabled().Value());
  EXPECT_FALSE(popup.closeButton.Get()->IsEnabled().Value());
  // The request has been sent but not completed, so the callback must not have run yet.
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_ExchangeTokensWidgetTest, OnlyASuccessfulExchangeCallsBackAndEitherWayThePopupCloses) {
  BuildUi();
  Wallet(50);
  // Failure runs first on the same frame, so the success pass also shows that a failed exchange
  // does not spoil the next opening. The journal is emptied each time to keep the passes apart.
  for (const bool success : {false, true}) {
    SCOPED_TRACE(success ? "success" : "failure");
    journal.clear();
    UI_ExchangeTokensWidget& popup = Open({{Price("gold", 30), Price("gems", 9)}}, {});
    popup.defaultWidget.Get()->OnConfirm();
    const auto sent = PopRequest();
    ASSERT_NE(sent, nullptr);
    sent->Complete(success ? CoreGame::Requests::cResCodeSuccess : 500, nullptr);
    Frame();
    EXPECT_EQ(journal, success ? Journal{"exchanged"} : Journal{});
    EXPECT_FALSE(Exchange().IsActiveSelf().Value());
  }
}

TEST_F(UI_ExchangeTokensWidgetTest, TooFewGemsAtConfirmShowTheMissingGemsInstead) {
  BuildUi();
  Wallet(4);
  // The default view opens although 4 gems cannot pay 9; the amounts are compared only at confirm.
  // The other view then shows the difference, 9 - 4 = 5 gems, and no request is sent.
  UI_ExchangeTokensWidget& popup = Open({{Price("gold", 30), Price("gems", 9)}}, {});
  popup.defaultWidget.Get()->OnConfirm();
  EXPECT_EQ(PopRequest(), nullptr);
  UI_ExchangeUnavailableWidget* unavailable = popup.lackPricesWidget.Get();
  EXPECT_TRUE(unavailable->IsActiveSelf().Value());
  EXPECT_FALSE(popup.defaultWidget.Get()->IsActiveSelf().Value());
  EXPECT_EQ(unavailable->lackPriceText.Get()->Text(),
            Price("gems", 5)->GetUiPriceTextFormated("{0}{1}", false));
}

TEST_F(UI_ExchangeTokensWidgetTest, TheUnavailableViewOpensTheBankAtTheChosenLot) {
  BuildUi();
  // The bank frame needs its lots before the tap, as the lot is looked up when the bank opens.
  bank->lots = BankLots(bankOrder);
  // No pairs, so the unavailable view shows at once. No lot gives tix, which leaves the gold lack
  // to decide the lot.
  UI_ExchangeTokensWidget& popup = Open({}, {Price("gold", 150), Price("tix", 3)});
  UI_ExchangeUnavailableWidget* unavailable = popup.lackPricesWidget.Get();
  ASSERT_TRUE(unavailable->IsActiveSelf().Value());
  // The lack prices one after the other, no separator.
  EXPECT_EQ(unavailable->lackPriceText.Get()->Text(),
            Price("gold", 150)->GetUiPriceTextFormated("{0}{1}", false) +
                Price("tix", 3)->GetUiPriceTextFormated("{0}{1}", false));
  unavailable->confirmButton.Get()->OnTap();
  Frame();
  EXPECT_EQ(controller->CurrentScreen(), CoreGame::eScreenType::Bank);
  EXPECT_FALSE(Exchange().IsActiveSelf().Value());
  // Single-token gold lots first: the 500 covers 150.
  EXPECT_EQ(journal, (Journal{"bank.find", "bank.glow:gold_big"}));
}

TEST_F(UI_ExchangeTokensWidgetTest, TheBankLotIsChosenByGroupThenByCover) {
  struct Case {
    const char* name;
    std::vector<std::string> lots;
    int32_t goldLack;
    const char* chosen;  // nullptr: none
  };
  // The group is settled before cover is considered. With 150 lacking, gold_small gives only 100
  // but still wins over mixed with its 1000, because single-token lots go first. With 1500
  // lacking, mixed gives 1000 and is taken although mixed_real would cover with 2000, because lots
  // without real money precede the rest.
  const std::vector<Case> cases{
      {"the single-token lot that covers", {"gold_small", "gold_big", "mixed"}, 150, "gold_big"},
      {"none covers: the group's last", {"gold_small", "mixed"}, 150, "gold_small"},
      {"no single-token lot: those without real money", {"mixed", "mixed_real"}, 1500, "mixed"},
      {"only real money: all candidates", {"mixed_real"}, 100, "mixed_real"},
      {"no lot gives the currency", {}, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ChooseBankLot is static and works on the lots and lacks alone, so this test never builds the
    // UI.
    GameModels::BM_TradeLot* chosen =
        UI_ExchangeUnavailableWidget::ChooseBankLot(BankLots(c.lots), {Price("gold", c.goldLack)});
    // A null choice is turned into "none" on both sides, so the last case compares text and never
    // reads through a null pointer.
    EXPECT_EQ(chosen != nullptr ? chosen->LotTypeId() : std::string("none"),
              c.chosen != nullptr ? c.chosen : "none");
  }
}

}  // namespace
}  // namespace PopupTest
