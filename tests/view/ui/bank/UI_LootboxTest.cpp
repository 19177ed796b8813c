// The lootbox window over the shipped templates: the fade, the one open
// request, the packets in reward order and their cards, the next chest, the
// way out, and the failures that must not leave the player on the screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "requests/Request.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_Chest.h"
#include "view/ui/bank/UI_ChestPacket.h"
#include "view/ui/bank/UI_ChestPacketGift.h"
#include "view/ui/bank/UI_LootboxWindow.h"

namespace {

using BankTest::BankFixture;
using CoreGame::UI_Chest;
using CoreGame::UI_ChestPacket;
using CoreGame::UI_LootboxWindow;

// One reward with two tokens, an object, a unit and a group id. Split one by one it gives three
// rewards, gold, gems and plant, while the unit and the group id yield nothing. The window tests
// count on those three packets.
config_game::Reward MixedReward() {
  config_game::Reward reward;
  reward.set_rewardgrouptypeid(7);
  auto* gold = reward.add_tokens();
  gold->set_tokentypeid("gold");
  gold->set_count(500);
  auto* gems = reward.add_tokens();
  gems->set_tokentypeid("gems");
  gems->set_count(3);
  reward.add_envobjects()->set_envobjtypeid("plant");
  reward.add_units()->set_unittypeid(4);
  return reward;
}

// Turns a list into short text so that one comparison covers kinds and order. A reward that was
// not split shows up: MixedReward itself would read "mixed+extra", and a reward with nothing in
// it, or with just a chest, reads "mixed".
std::string Kinds(const config_game::RewardList& list) {
  std::string out;
  for (const config_game::Reward& reward : list.rewards()) {
    if (!out.empty())
      out += ",";
    if (reward.tokens_size() == 1 && reward.envobjects_size() == 0 && reward.envareas_size() == 0)
      out += reward.tokens(0).tokentypeid();
    else if (reward.envobjects_size() == 1 && reward.tokens_size() == 0)
      out += "obj:" + reward.envobjects(0).envobjtypeid();
    else if (reward.envareas_size() == 1 && reward.tokens_size() == 0)
      out += "area:" + reward.envareas(0).envareatypeid();
    else
      out += "mixed";
    // A group id or unit left on a split reward is marked even when its kind is right, so "gold"
    // turns into "gold+extra" and the comparison fails.
    if (reward.rewardgrouptypeid() != 0 || reward.units_size() != 0)
      out += "+extra";
  }
  return out;
}

// Each case feeds whole rewards to the conversion and compares the text from Kinds. The rewards
// with only units check that such a reward leaves no empty entry behind: that would read as
// "mixed".
TEST(UI_ChestConvertTest, OneRewardPerTokenObjectAndArea) {
  struct Case {
    const char* label;
    std::vector<config_game::Reward> in;
    const char* expected;
  };
  config_game::Reward withArea = MixedReward();
  withArea.add_envareas()->set_envareatypeid("terrace");
  withArea.add_chests()->set_chesttypeid(3);
  config_game::Reward unitsOnly;
  unitsOnly.add_units()->set_unittypeid(1);
  const std::vector<Case> cases = {
      {"tokens, then objects; the unit and the group id go",
       {MixedReward()},
       "gold,gems,obj:plant"},
      {"areas after objects; chests go", {withArea}, "gold,gems,obj:plant,area:terrace"},
      {"rewards keep their order",
       {unitsOnly, MixedReward(), MixedReward()},
       "gold,gems,obj:plant,gold,gems,obj:plant"},
      {"nothing to show", {unitsOnly}, ""},
  };
  for (const Case& c : cases) {
    config_game::RewardList in;
    for (const auto& reward : c.in)
      *in.add_rewards() = reward;
    // The copy is taken before the conversion and compared in serialized form, so a change to any
    // field of the input is noticed.
    const config_game::RewardList before = in;
    EXPECT_EQ(Kinds(UI_Chest::ConvertRewardListToOneByOne(in)), c.expected) << c.label;
    EXPECT_EQ(in.SerializeAsString(), before.SerializeAsString()) << c.label << ": input kept";
  }
}

// The helpers follow the window's own order: MountWindow starts the fade, PassFade waits it out, a
// tap sends the request, TakeOpenRequest fetches it, and completing it with Answer brings the
// packets.
class UI_LootboxTest : public BankFixture {
 protected:
  void SetUp() override {
    // The plant named by MixedReward has to be configured before Start. Calling mutable_decor() is
    // enough to make that submessage present, though nothing is set in it.
    configs.AddEnvObject("plant").mutable_decor();
    SetChests(1);
    Start();
  }

  // Looks the chest up afresh on each call. at() throws when the inventory has no entry for the
  // type, so call this only while a chest is held.
  GameModels::BM_Chest& HeldChest() {
    return *Root().Inventory().Chests().Elements().at(kChestType);
  }

  // Mounting only begins the appearance; the window is not ready to open the chest when this
  // returns.
  UI_LootboxWindow& MountWindow() {
    UI_LootboxWindow& window = Instantiate<UI_LootboxWindow>("Prefabs/UI/LootBox/UI_LootboxWindow");
    window.MountData(&HeldChest());
    return window;
  }

  // Frames until the chest is in place (the fade takes a second).
  void PassFade(UI_LootboxWindow& window) {
    // The limit turns a fade that never ends into a failed check instead of a hanging test.
    for (int i = 0; i < 120 && !window.IsReadyForOpen(); ++i)
      rt.Frame();
    // A failed ASSERT leaves only this helper, and works here because the helper returns void; the
    // calling test goes on to its next line.
    ASSERT_TRUE(window.IsReadyForOpen())
        << (rt.EngineErrors().empty() ? std::string("no engine error") : rt.EngineErrors().front());
    ASSERT_NE(window.Chest(), nullptr);
  }

  // Takes the request off the queue and expects nothing behind it, so two taps that send two
  // requests fail here. The returned request is what the test later completes with a status and an
  // answer. EXPECT is used since a function that returns a value cannot use ASSERT.
  std::shared_ptr<CoreGame::Requests::Request> TakeOpenRequest() {
    auto sent = PopRequest();
    EXPECT_NE(As<tavrel::OpenChestRequest>(sent), nullptr);
    if (const auto* open = As<tavrel::OpenChestRequest>(sent)) {
      EXPECT_EQ(open->chesttypeid(), kChestType);
    }
    EXPECT_EQ(PopRequest(), nullptr) << "one request only";
    return sent;
  }

  // The rewards travel as a serialized RewardList inside the response's own field, so the window
  // has to parse them a second time. AnAnswerWithoutReadableRewardsIsAFailure makes that step
  // fail.
  static CoreGame::Requests::ResponsePtr Answer(const std::vector<config_game::Reward>& rewards) {
    config_game::RewardList list;
    for (const auto& reward : rewards)
      *list.add_rewards() = reward;
    auto response = std::make_shared<tavrel::OpenChestResponse>();
    response->set_rewards(list.SerializeAsString());
    return response;
  }

  // Frames until `done` holds (animations run on the engine's frames).
  template <class F>
  bool FramesUntil(F done, int limit = 240) {
    // The condition is tested before each frame, so one that already holds costs no frame. At the
    // limit the last call of done() gives the result.
    for (int i = 0; i < limit && !done(); ++i)
      rt.Frame();
    return done();
  }
};

TEST_F(UI_LootboxTest, ChestPacketsCardsAndTheWayOut) {
  UI_LootboxWindow& window = MountWindow();
  // One tap comes right after the mount and one 20 frames later, both before the window reports
  // that it is ready.
  window.OnSkipTap();
  rt.Frame(20);
  window.OnSkipTap();
  EXPECT_EQ(PopRequest(), nullptr) << "taps during the fade do nothing";
  PassFade(window);

  // Two taps without a frame between them: the second finds the chest waiting for its answer and
  // must send nothing.
  window.OnSkipTap();
  window.OnSkipTap();
  auto sent = TakeOpenRequest();
  // A plain pointer, good only while the chest lives. It is not used after the wait below, which
  // ends when window.Chest() is null.
  UI_Chest* chest = window.Chest();
  EXPECT_TRUE(chest->IsWaitingRespose());

  // The chest is spent: the answer's player data drops it.
  SetChests(0);
  Update();
  // The inventory is updated before the request completes, so the window has to play the opening
  // through although the model no longer holds the chest.
  sent->Complete(200, Answer({MixedReward()}));
  EXPECT_TRUE(chest->IsOpened());
  ASSERT_TRUE(FramesUntil([&] { return window.Chest() == nullptr; }))
      << "the chest's animation ends its life";
  const auto packets = window.Packets();
  ASSERT_EQ(packets.size(), 3u);
  std::vector<std::string> order;
  // A packet carries either one token or one object, so the first branch names the token and the
  // second reads envobjects(0).
  for (UI_ChestPacket* packet : packets)
    order.push_back(packet->RewardData().tokens_size() != 0
                        ? packet->RewardData().tokens(0).tokentypeid()
                        : packet->RewardData().envobjects(0).envobjtypeid());
  EXPECT_EQ(order, (std::vector<std::string>{"gold", "gems", "plant"}));

  // Each tap opens one packet, leaving 2, 1 and then 0. The wait matters: a tap while a packet is
  // still opening would go to the next one, as APacketTappedTwiceOpensOnce shows.
  for (size_t opened = 1; opened <= 3; ++opened) {
    window.OnSkipTap();
    ASSERT_TRUE(FramesUntil([&] { return window.Packets().size() == 3 - opened; })) << opened;
  }
  EXPECT_EQ(window.Gifts().size(), 3u) << "one card per packet";
  EXPECT_EQ(window.Rewards().RewardsTokens().size(), 2u);
  EXPECT_EQ(window.Rewards().RewardsEnvObjects().size(), 1u);

  // The mark limits the comparison to what this last tap does. No packet and no chest is left, so
  // the tap leads out of the window.
  const size_t mark = ui->journal.size();
  window.OnSkipTap();
  EXPECT_EQ(UiSince(mark), (BankTest::Journal{"show screen 0"}));
  EXPECT_TRUE(window.Gifts().empty());
  // This is the fixture's own journal, where message boxes are noted, separate from ui->journal
  // with the screens.
  EXPECT_TRUE(journal.empty()) << "no failure box";
}

TEST_F(UI_LootboxTest, APacketTappedTwiceOpensOnce) {
  UI_LootboxWindow& window = MountWindow();
  PassFade(window);
  window.OnSkipTap();
  auto sent = TakeOpenRequest();
  sent->Complete(200, Answer({MixedReward()}));
  ASSERT_TRUE(FramesUntil([&] { return window.Chest() == nullptr; }));
  UI_ChestPacket* first = window.Packets().front();
  // No frame passes between the two taps, so the first packet is still in the list and already
  // counts as opened. The next tap must pass over it and take the second, leaving the third
  // closed.
  first->OnTap();
  window.OnSkipTap();  // the first is opening: the second one opens
  const auto packets = window.Packets();
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_TRUE(packets[0]->IsOpened());
  EXPECT_TRUE(packets[1]->IsOpened());
  EXPECT_FALSE(packets[2]->IsOpened());
}

TEST_F(UI_LootboxTest, TheNextChestComesWithoutAFade) {
  // SetUp has already started with one chest, so the new count needs Update to reach the model
  // before the window is mounted.
  SetChests(2);
  Update();
  UI_LootboxWindow& window = MountWindow();
  PassFade(window);
  window.OnSkipTap();
  auto sent = TakeOpenRequest();
  // The count falls from 2 to 1 before the answer, leaving one chest for the window to place next.
  SetChests(1);
  Update();
  config_game::Reward gold;
  auto* token = gold.add_tokens();
  token->set_tokentypeid("gold");
  token->set_count(100);
  sent->Complete(200, Answer({gold}));
  ASSERT_TRUE(FramesUntil([&] { return window.Chest() == nullptr; }));
  window.OnSkipTap();
  ASSERT_TRUE(FramesUntil([&] { return window.Packets().empty(); }));
  // The first tap opened the single packet; this one finds no packets and a chest still held. No
  // frame follows it, so the checks below show that the next chest is placed and ready within the
  // tap.
  window.OnSkipTap();
  ASSERT_NE(window.Chest(), nullptr) << "placed at once";
  EXPECT_TRUE(window.IsReadyForOpen());
  EXPECT_TRUE(window.Gifts().empty()) << "the cards of the first chest are cleared";
  EXPECT_EQ(window.Rewards().RewardsTokens().size(), 1u) << "rewards are kept for the fly";
}

TEST_F(UI_LootboxTest, AFailedOpenShowsTheBoxKeepsTheChestAndReturns) {
  UI_LootboxWindow& window = MountWindow();
  PassFade(window);
  window.OnSkipTap();
  auto sent = TakeOpenRequest();
  // Taken just before the request fails, so the comparison covers both what the window does on
  // failure and the order in which it does it.
  const size_t mark = ui->journal.size();
  sent->Complete(500, nullptr);
  EXPECT_EQ(UiSince(mark), (BankTest::Journal{"widget 10", "show screen 0"}));
  EXPECT_EQ(journal, (BankTest::Journal{"box msgbox_chest_open_failed | msg_box_default_header | "
                                        "msg_box_default_conf | ",
                                        "box shown"}));
  EXPECT_EQ(window.Chest(), nullptr);
  EXPECT_FALSE(window.IsReadyForOpen());
  // The failed request came with no player data, so the count must be untouched, and the chest's
  // operation must no longer hold the request.
  EXPECT_EQ(HeldChest().Count().Value(), 1u) << "the chest stays in the inventory";
  EXPECT_EQ(HeldChest().GetOperationData_OpenChest().ActiveRequest(), nullptr);
}

// The status is 200 and a response is present, so the failure can come only from reading the
// rewards. It has to end as a failed request does, back on the other screen with no chest.
TEST_F(UI_LootboxTest, AnAnswerWithoutReadableRewardsIsAFailure) {
  UI_LootboxWindow& window = MountWindow();
  PassFade(window);
  window.OnSkipTap();
  auto sent = TakeOpenRequest();
  auto broken = std::make_shared<tavrel::OpenChestResponse>();
  broken->set_rewards("\xff\xff\xff");
  sent->Complete(200, broken);
  EXPECT_EQ(ui->journal.back(), "show screen 0");
  EXPECT_EQ(window.Chest(), nullptr);
}

TEST_F(UI_LootboxTest, NoChestOrAnUnsafeTemplateReturnsToTheMainScreen) {
  // Instantiated directly, because MountWindow would mount the held chest. The inventory still has
  // one, so the way out here is due to the null argument and not to an empty inventory.
  UI_LootboxWindow& window = Instantiate<UI_LootboxWindow>("Prefabs/UI/LootBox/UI_LootboxWindow");
  size_t mark = ui->journal.size();
  window.MountData(nullptr);
  EXPECT_EQ(UiSince(mark), (BankTest::Journal{"widget 10", "show screen 0"}));
  EXPECT_FALSE(window.IsReadyForOpen());
}

// A fixture of its own, since the template path has to be changed before Start and UI_LootboxTest
// calls Start in its SetUp.
class UI_LootboxUnsafeTest : public BankFixture {
 protected:
  void SetUp() override {
    configs.chestsView.back().second.set_prefab("../Prefabs/UI/LootBox/Chests/WoodenChest");
    SetChests(1);
    Start();
  }
};

TEST_F(UI_LootboxUnsafeTest, AChestTemplateOutsideTheContentIsRefused) {
  UI_LootboxWindow& window = Instantiate<UI_LootboxWindow>("Prefabs/UI/LootBox/UI_LootboxWindow");
  // With no time for the fade, the chest's template is tried during MountData itself. This must be
  // set before the mount, as the journal is read right after it without a frame.
  window.appearTime = 0.0f;
  const size_t mark = ui->journal.size();
  window.MountData(Root().Inventory().Chests().Elements().at(kChestType).get());
  EXPECT_EQ(UiSince(mark), (BankTest::Journal{"widget 10", "show screen 0"}));
  EXPECT_EQ(window.Chest(), nullptr);
  // A refused chest must not be opened either, so no request may have been sent.
  EXPECT_EQ(PopRequest(), nullptr);
}

}  // namespace
