// The bank's content on the shipped templates: how each group fills from
// the view data (limits, placeholders, missing lots), which gems purchases
// ask first, and where a scroll to a group may put the list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_bank_screen.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"

namespace {

using CoreGame::UI_BankLotsGroup;
using CoreGame::UI_BankLotWidget;
using CoreGame::UI_BankScreen;

// Every item that Items() adds names this one template, so the tests differ in lots, order and
// limits and never in the prefab that gets loaded.
constexpr const char* kLotTemplate = "Prefabs/UI/Bank/UI_BankLot_Gold";

// A test fills configs through Lot and Items first and calls Open after that, because Open runs
// Start and then shows the screen over what was configured.
class UI_BankScreenTest : public BankTest::BankFixture {
 protected:
  // A lot for gems giving `gold` gold and `gems` gems.
  void Lot(const std::string& id, uint32_t gold, uint32_t gems = 0) {
    config_game::LotType& lot = configs.AddLot(id);
    // A count of zero adds no entry at all. Lot("gold_a", 10) therefore has a reward with one gold
    // token and no gems entry, which OnlyGemsForGoldBuysWithoutAsking relies on.
    if (gold > 0) {
      auto* token = lot.mutable_reward()->add_tokens();
      token->set_tokentypeid("gold");
      token->set_count(gold);
    }
    if (gems > 0) {
      auto* token = lot.mutable_reward()->add_tokens();
      token->set_tokentypeid("gems");
      token->set_count(gems);
    }
  }
  // Appends to whatever the group already holds and does not check the ids against the configured
  // lots, which lets a test name a lot that does not exist.
  static void Items(client_view_data::ViewData_BankGroup& group,
                    const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      auto* item = group.add_items();
      item->set_trade_lot_type_id(id);
      item->set_prefab_name(kLotTemplate);
    }
    group.set_defaultstyle("Available");
    group.set_lockedstyle("NotAvailable");
  }
  // The content on a 1080 x 1920 screen.
  UI_BankScreen& Open() {
    Start();
    Engine::SceneObject& screen =
        rt.Runtime().Scenes().ActiveScene().CreateObject("Screen", Engine::TransformKind::Rect);
    // The parent gets its size before the content is instantiated under it, so the list is laid
    // out in a view of known height. The short-list test needs that height to exceed the
    // content's.
    screen.GetRectTransform()->SetSizeDelta({1080.0f, 1920.0f});
    auto source =
        Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/Content/UI_BankScreen");
    // The returned reference is to the component of the instance placed under the screen object,
    // not to the template held by the local `source`.
    UI_BankScreen& bank = *CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), &screen)
                               .GetComponent<UI_BankScreen>();
    bank.ShowWidget(true);
    // Lots may take several frames to fill, and the tests read the counts and widgets as soon as
    // Open returns.
    rt.Frame(30);
    return bank;
  }
  // Reads the ids from the models mounted on the widgets, not from the config, so a comparison
  // checks both the order and what each widget really holds. Every widget must have a model by
  // then, as CurrentModel() is dereferenced.
  static std::vector<std::string> Ids(const UI_BankLotsGroup& group) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < group.LotCount(); ++i)
      ids.push_back(group.LotAt(i)->CurrentModel()->LotTypeId());
    return ids;
  }

  // A member of the fixture, so it is already capturing when Start and Open run and sees what they
  // log.
  CoreGame::ScopedLogCapture capture;
};

// The groups share lots on purpose: lot_0 stands in both special offers and gold, and each group
// must still show it.
TEST_F(UI_BankScreenTest, GroupsKeepTheirLimitsAndTopUpPackages) {
  for (int i = 0; i < 7; ++i)
    Lot("lot_" + std::to_string(i), 10);
  Items(*configs.bankScreen.mutable_specialoffersgroup(),
        {"lot_0", "lot_1", "lot_2", "lot_3", "lot_4"});
  Items(*configs.bankScreen.mutable_packagesgroup(), {"lot_5"});
  Items(*configs.bankScreen.mutable_goldgroup(),
        {"lot_0", "lot_1", "lot_2", "lot_3", "lot_4", "lot_5", "lot_6"});
  UI_BankScreen& bank = Open();
  EXPECT_TRUE(bank.IsReadyToControl().Value());
  EXPECT_EQ(Ids(*bank.lotsGroupSpecialOffers.Get()), (std::vector<std::string>{"lot_0", "lot_1"}))
      << "special offers show the first two";
  EXPECT_EQ(Ids(*bank.lotsGroupPackages.Get()), std::vector<std::string>{"lot_5"});
  // One lot in a group of at least two slots leaves 2 - 1 = 1 placeholder.
  EXPECT_EQ(bank.lotsGroupPackages.Get()->PlaceholderCount(), 1u) << "two slots at least";
  EXPECT_EQ(bank.lotsGroupGold.Get()->LotCount(), 7u) << "gold has no limit";
  EXPECT_FALSE(bank.lotsGroupGems.Get()->GetSceneObject().ActiveSelf())
      << "a group without items is hidden";
  // The hidden group must still report that loading is complete; it has no lots to wait for, and
  // the screen is expected to be ready with it.
  EXPECT_TRUE(bank.lotsGroupGems.Get()->IsLoadingComplete().Value());
  // The streamed front() is evaluated only when the check fails, so it is not called on an empty
  // list.
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

// Seven lots against a limit of six: one is cut, and six is above the minimum of two slots, so no
// placeholder is added.
TEST_F(UI_BankScreenTest, PackagesShowAtMostSix) {
  std::vector<std::string> ids;
  for (int i = 0; i < 7; ++i) {
    Lot("pack_" + std::to_string(i), 10);
    ids.push_back("pack_" + std::to_string(i));
  }
  Items(*configs.bankScreen.mutable_packagesgroup(), ids);
  UI_BankScreen& bank = Open();
  EXPECT_EQ(bank.lotsGroupPackages.Get()->LotCount(), 6u);
  EXPECT_EQ(bank.lotsGroupPackages.Get()->PlaceholderCount(), 0u);
}

// A refill naming the same lots in the same order keeps every widget; a
// changed list builds the group again.
TEST_F(UI_BankScreenTest, ARefillOfTheSameLotsKeepsItsWidgets) {
  Lot("gold_a", 10);
  Lot("gold_b", 20);
  Items(*configs.bankScreen.mutable_goldgroup(), {"gold_a", "gold_b"});
  UI_BankScreen& bank = Open();
  UI_BankLotsGroup& gold = *bank.lotsGroupGold.Get();
  ASSERT_EQ(gold.LotCount(), 2u);
  // The address is kept to compare identity: a rebuilt widget with the same lot would pass a check
  // on ids but not this one.
  const UI_BankLotWidget* first = gold.LotAt(0);
  gold.SetLots(configs.bankScreen.goldgroup(), 0, 0, "goldGroup");
  // Checked without a frame in between, so the group must recognise the unchanged list inside
  // SetLots and stay complete.
  EXPECT_EQ(gold.LotAt(0), first) << "no reload";
  EXPECT_TRUE(gold.IsLoadingComplete().Value());
  client_view_data::ViewData_BankGroup swapped;
  // The same two ids in the other order. Comparing the lists as sets would miss this change.
  Items(swapped, {"gold_b", "gold_a"});
  gold.SetLots(swapped, 0, 0, "goldGroup");
  rt.Frame(2);
  EXPECT_EQ(Ids(gold), (std::vector<std::string>{"gold_b", "gold_a"}));
  EXPECT_EQ(gold.LotCount(), 2u) << "one widget per lot id";
}

// A lot the model lacks stops nothing: it is logged with its group and the
// rest of the bank fills and becomes ready.
TEST_F(UI_BankScreenTest, AMissingLotIsLoggedAndSkipped) {
  Lot("gold_a", 10);
  Lot("gold_b", 20);
  // The missing lot stands in the middle, so the test shows that the lot after it is still added,
  // not just the one before.
  Items(*configs.bankScreen.mutable_goldgroup(), {"gold_a", "no_such_lot", "gold_b"});
  Items(*configs.bankScreen.mutable_gemsgroup(), {"gold_b"});
  UI_BankScreen& bank = Open();
  EXPECT_EQ(Ids(*bank.lotsGroupGold.Get()), (std::vector<std::string>{"gold_a", "gold_b"}));
  EXPECT_EQ(bank.lotsGroupGems.Get()->LotCount(), 1u);
  EXPECT_TRUE(bank.IsReadyToControl().Value());
  bool logged = false;
  // Both names must occur in the same message; two separate messages with one name each would not
  // count.
  for (const auto& e : capture.Events())
    logged = logged || (e.Msg().find("no_such_lot") != std::string::npos &&
                        e.Msg().find("goldGroup") != std::string::npos);
  EXPECT_TRUE(logged);
}

// A list shorter than its view has nowhere to scroll: a scroll to its last
// group stays at the top instead of flipping to the other side.
TEST_F(UI_BankScreenTest, AScrollInAShortListStaysAtTheTop) {
  Lot("gold_a", 10);
  Items(*configs.bankScreen.mutable_goldgroup(), {"gold_a"});
  UI_BankScreen& bank = Open();
  // The screen must be ready before the scroll is asked for, otherwise a destination of zero would
  // prove nothing about the limit.
  ASSERT_TRUE(bank.IsReady().Value());
  bank.ScrollToGold();
  // The destination is checked at once, and the content's position again after 40 frames, so
  // neither the target nor the movement may leave the top.
  EXPECT_EQ(bank.ScrollDestination(), glm::vec2(0.0f, 0.0f));
  rt.Frame(40);
  EXPECT_EQ(bank.scrollRect.Get()->Content()->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
}

// Both lots give 50 gold and differ only in the 3 gems, so it is the gems in the reward that make
// the widget ask. The checks are static and need just the model, hence Start without Open.
TEST_F(UI_BankScreenTest, OnlyGemsForGoldBuysWithoutAsking) {
  Lot("gold_only", 50);
  Lot("gold_and_gems", 50, 3);
  Start();
  auto& lots = Root().TradeLots().Lots();
  EXPECT_FALSE(UI_BankLotWidget::AsksBeforeBuying(*lots.at("gold_only")));
  EXPECT_TRUE(UI_BankLotWidget::AsksBeforeBuying(*lots.at("gold_and_gems")));
  EXPECT_FALSE(UI_BankLotWidget::HasRealPrice(*lots.at("gold_only")));
}

}  // namespace
