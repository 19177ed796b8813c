// The courier counter's HUD from its shipped template: the countdown to the
// next courier and the paid skip that regenerates the courier tasks.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_tokens.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/timing/TimeStamp.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/Request.h"
#include "requests/RequestResultCodes.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/hud/UI_EnvObjDeliveryStandHUD.h"

namespace {

namespace Tasks = GameModels::Base::Tasks;
using CoreGame::UI_EnvObjDeliveryStandHUD;
using Journal = std::vector<std::string>;

// With the charge time below it fixes the moment the next courier is due: kNow - 50 + 100, which
// is 50 seconds after the fixture's now.
constexpr uint32_t kCooldown = 100;  // seconds between couriers
constexpr uint32_t kCharged = ModelTest::kNow - 50;

// The constructor only fills the configs and the document. A test adds its courier entry, calls
// Start to build the models from both, and then loads the HUD. Later document edits reach the
// models only through ApplyAndFlush.
class DeliveryStandHudTest : public HudTest::HudFixture {
 protected:
  DeliveryStandHudTest() {
    config_game::TaskSystem_Group& courier = configs.AddTaskGroup("Courier");
    // This price is what gives the group a paid skip. The second group differs by having none, so
    // the two can be compared in otherwise equal set-ups.
    auto* price = courier.mutable_regenerationprice()->add_tokens();
    price->set_tokentypeid("gems");
    price->set_count(2);
    configs.AddTaskGroup("Courier_2");  // no regeneration price
    config_game::TaskTemplateType& cadence = configs.templates.emplace_back();
    cadence.set_tasktemplateid("courier_cadence");
    cadence.mutable_randomlifetime()->set_chargecooldown(kCooldown);
    configs.tokensView.emplace_back("gems", client_view_data::ViewData_Token());
    // Five gems cover the price of two for both tries of the regeneration test, even if each of
    // them were paid for: 2 + 2 = 4.
    ModelTest::SetToken(doc, "gems", 5);
  }
  // The current package is a global pointer to a member of this fixture. It is cleared here,
  // before the members are destroyed, so that no later test reads a dead package.
  ~DeliveryStandHudTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  // Time texts in English.
  void Texts() {
    // The package becomes current before it is filled and before the manager is initialised. A
    // test that needs literal English time texts calls this before mounting, since the mount
    // already writes the label.
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "TIME_COMMON_SECONDS,Text,,{3}s\n");
    Kelvra::Game::LocalizationManager::Init("en");
  }

  // The group's entry "Regular" in the document, charged at `charged` (none:
  // no template, so nothing to count down to).
  void CourierEntry(const std::string& groupId, std::optional<uint32_t> charged) {
    // Looks for an existing group first, so a repeated call rewrites the same entry instead of
    // adding a second group with the same id. That lets the table test change the charge time
    // between its cases.
    pdata::TaskSystemGroupData* group = nullptr;
    for (auto& g : *doc.mutable_regulartasksprogress()->mutable_groupsdata())
      if (g.grouptypeid() == groupId)
        group = &g;
    if (group == nullptr) {
      group = doc.mutable_regulartasksprogress()->add_groupsdata();
      group->set_grouptypeid(groupId);
      group->add_groupentries()->set_entrytypeid("Regular");
    }
    // Index 0 is the "Regular" entry, because this helper creates each group with that one entry.
    pdata::TasksProgress& progress = *group->mutable_groupentries(0)->mutable_tasksprogress();
    // The old cache goes first. Without this, a call with no charge time would leave the template
    // of the call before and the countdown would go on.
    progress.clear_cache();
    if (charged) {
      progress.mutable_cache()->set_templatetypeid("courier_cadence");
      progress.mutable_cache()->set_lastchargetime(*charged);
    }
  }
  // Reads the running model, so Start must have come first, with the group already among the
  // configs.
  Tasks::BM_CombinedTaskGroup& Group(const std::string& id = "Courier") {
    return Root().Tasks().FindTasksGroup(id);
  }
  Tasks::BM_CombinedTaskGroupEntry& Entry(const std::string& id = "Courier") {
    return Group(id).FindTasksEntry("Regular");
  }

  // Loads the template anew on each call, so a test calls it once and keeps the reference.
  UI_EnvObjDeliveryStandHUD& Hud() {
    Engine::SceneObject& node = LoadTemplate("Prefabs/Level/Hud/DeliveryStandHud");
    auto* hud = node.GetComponent<UI_EnvObjDeliveryStandHUD>();
    EXPECT_NE(hud, nullptr);
    return *hud;
  }
  // Sets the clock first and then runs one frame, so the HUD's tick in that frame already works
  // with the new time.
  void At(int64_t unixMs) {
    rt.Clock().SetUtcNowMs(unixMs);
    rt.Frame();
  }
  // The charged courier's HUD, started and mounted at `unixMs` with English
  // time texts.
  UI_EnvObjDeliveryStandHUD& MountedAt(int64_t unixMs) {
    // The entry and the clock are set before Start builds the models, and the texts before the
    // mount, which writes the label at once. Tests read the label straight after this call, with
    // no frame in between.
    CourierEntry("Courier", kCharged);
    rt.Clock().SetUtcNowMs(unixMs);
    Start({});
    Texts();
    UI_EnvObjDeliveryStandHUD& hud = Hud();
    hud.MountModel(&Group(), &Entry());
    return hud;
  }
  // Builds the expected text with the manager that also serves the game, so the tests compare
  // seconds and need not repeat the time format.
  static std::string Shown(int64_t seconds) {
    return Kelvra::Game::LocalizationManager::GetTimeString(std::chrono::seconds{seconds});
  }

  // The due time in milliseconds. The sum is widened to 64 bits before the multiplication, because
  // Unix seconds times 1000 do not fit into 32 bits.
  static constexpr int64_t kSpawnMs = int64_t{kCharged + kCooldown} * 1000;
  // Declared before the recorder, which is constructed with it; members are initialised in the
  // order of declaration.
  Journal notes;
  WorldViewTest::RecordingNotifications notifications{notes};
  Localization::LocalizationPackage package;
};

// The label shows the time left to the next courier and is empty in the
// last second; the fill follows the countdown; no template means an empty
// label over a full fill.
TEST_F(DeliveryStandHudTest, TheCountdownShowsTheTimeLeftAndEmptiesInTheLastSecond) {
  CourierEntry("Courier", kCharged);
  Start({});
  UI_EnvObjDeliveryStandHUD& hud = Hud();
  struct Case {
    const char* name;
    std::optional<uint32_t> charged;
    int64_t nowMs;
    bool emptyLabel;
    float fill;
  };
  // The fill is the elapsed part of the cooldown: 50 s left of 100 gives 0.5, and 0.5 s left gives
  // 1 - 0.5 / 100 = 0.995. Half a second holds no whole second, so that label is empty although
  // the countdown still runs.
  for (const Case& c : {Case{"half way", kCharged, kSpawnMs - 50'000, false, 0.5f},
                        Case{"half a second left", kCharged, kSpawnMs - 500, true, 0.995f},
                        Case{"no template", std::nullopt, kSpawnMs - 50'000, true, 1.0f}}) {
    SCOPED_TRACE(c.name);
    // The entry has to be rewritten and flushed before the remount, so that the HUD, which is
    // shared by the cases, finds the new charge time in the model.
    CourierEntry("Courier", c.charged);
    ApplyAndFlush(doc);
    At(c.nowMs);
    hud.MountModel(&Group(), &Entry());
    rt.Frame();
    const std::string expected = c.emptyLabel ? std::string() : Shown(50);
    EXPECT_EQ(hud.timerLabel->Text(), expected);
    // The tolerance is small enough to tell 0.995 from a full 1.0.
    EXPECT_NEAR(hud.progressFill->FillAmount(), c.fill, 0.002f);
    // A countdown exists whenever the entry has a template, also in the last second. An empty
    // label alone therefore does not mean that nothing is running.
    EXPECT_EQ(hud.RefreshCountdown() != nullptr, c.charged.has_value());
  }
}

TEST_F(DeliveryStandHudTest, TheLabelIsRewrittenOnlyWhenItsTextChanges) {
  // Seconds are rounded down: 30.5 s left shows as 30.
  UI_EnvObjDeliveryStandHUD& hud = MountedAt(kSpawnMs - 30'500);
  EXPECT_EQ(hud.timerLabel->Text(), Shown(30));
  // Checks the literal text too, since comparing with Shown alone would also pass if both sides
  // missed the English template.
  EXPECT_NE(hud.timerLabel->Text().find("30s"), std::string::npos);
  // Taken after the mount, so the counts below cover the ticks alone.
  const int written = hud.LabelWrites();
  At(kSpawnMs - 30'300);  // the same second shown
  At(kSpawnMs - 30'100);
  EXPECT_EQ(hud.LabelWrites(), written);
  // Goes from 30 straight to 28.5 s left. The skipped second 29 costs no write of its own, so the
  // counter rises by one.
  At(kSpawnMs - 28'500);
  EXPECT_EQ(hud.timerLabel->Text(), Shown(28)) << "the countdown ticks";
  EXPECT_EQ(hud.LabelWrites(), written + 1);
}

// The countdown ticks every frame; within one shown second a frame builds no
// text anew, so it allocates nothing, and the next second still shows.
TEST_F(DeliveryStandHudTest, FramesWithinOneShownSecondAllocateNothing) {
  UI_EnvObjDeliveryStandHUD& hud = MountedAt(kSpawnMs - 30'900);
  // One ticking frame runs before the counter starts, so work done only on a first tick is not
  // counted.
  At(kSpawnMs - 30'800);
  {
    // The counter lives only inside these braces; the strings that Shown builds further down must
    // stay out of it.
    CoreGameTest::ScopedAllocationCounter allocs;
    // Seven frames, from 30.7 to 30.1 s left, all showing 30. The bound leaves out 30.0, the edge
    // of the second.
    for (int64_t ms = 30'700; ms > 30'000; ms -= 100)
      At(kSpawnMs - ms);
    EXPECT_EQ(allocs.Count(), 0u);
  }
  EXPECT_EQ(hud.timerLabel->Text(), Shown(30));
  // 29.9 s left rounds down to 29, which proves that the quiet frames above did not come from a
  // stopped countdown.
  At(kSpawnMs - 29'900);
  EXPECT_EQ(hud.timerLabel->Text(), Shown(29));
}

// A new shown second writes its text over the one before: once a second's
// text has been shown, the seconds that follow allocate nothing either.
TEST_F(DeliveryStandHudTest, NewShownSecondsAllocateNothingEither) {
  UI_EnvObjDeliveryStandHUD& hud = MountedAt(kSpawnMs - 30'900);
  At(kSpawnMs - 30'000);
  // Runs from 29 down to 21, so the number keeps two digits and only its value changes.
  for (int64_t second = 29; second > 20; --second) {
    CoreGameTest::ScopedAllocationCounter allocs;
    // Mid-second, clear of the frame's own step.
    At(kSpawnMs - second * 1000 - 500);
    // The count must be read before the next line, because Shown builds a string of its own inside
    // the same scope.
    EXPECT_EQ(allocs.Count(), 0u) << second;
    EXPECT_EQ(hud.timerLabel->Text(), Shown(second));
  }
}

// A regeneration the server refuses says nothing and keeps the skip for
// another try; one that succeeds says a courier is coming and drops it.
TEST_F(DeliveryStandHudTest, OnlyASucceededRegenerationToastsAndDropsTheSkip) {
  CourierEntry("Courier", kCharged);
  Start({});
  UI_EnvObjDeliveryStandHUD& hud = Hud();
  hud.MountModel(&Group(), &Entry());
  // The skip takes two steps: a tap on the main button shows it and gives it its operation, and a
  // tap on the skip itself sends the request.
  CoreGame::UI_BuyStateButton& skip = *hud.skipButton.Get();
  EXPECT_FALSE(skip.IsVisible()) << "hidden until the main button asks";
  hud.mainButton->OnTap();
  EXPECT_TRUE(skip.IsVisible());
  ASSERT_NE(skip.OperationData(), nullptr);

  // The refusal has to come first, as a success drops the skip and would leave nothing to tap in
  // the second round.
  for (const bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds ? "succeeds" : "refused");
    skip.OnTap();
    auto request = PopRequest();
    const auto* regenerate = As<tavrel::RegenerateTasksRequest>(request);
    ASSERT_NE(regenerate, nullptr);
    ASSERT_EQ(regenerate->groupsdata_size(), 1);
    EXPECT_EQ(regenerate->groupsdata(0).grouptypeid(), "Courier");
    EXPECT_EQ(regenerate->groupsdata(0).taskcontainerid(), 1u);
    EXPECT_EQ(PopRequest(), nullptr) << "one request";
    // The test answers the request by hand; 3 serves as a code other than success. The flush that
    // follows comes before the checks, so the HUD can react to the result.
    request->Complete(succeeds ? CoreGame::Requests::cResCodeSuccess : 3, nullptr);
    Flush();
    if (succeeds) {
      // The journal is not cleared between the rounds, so a single entry also shows that the
      // refused round added none.
      EXPECT_EQ(notes, (Journal{"note:notification_msg_courier_on_the_way:0"}));
      EXPECT_FALSE(skip.IsVisible());
      EXPECT_EQ(skip.OperationData(), nullptr);
    } else {
      EXPECT_TRUE(notes.empty()) << notes.front();
      EXPECT_TRUE(skip.IsVisible());
      EXPECT_NE(skip.OperationData(), nullptr);
    }
  }
}

TEST_F(DeliveryStandHudTest, AnUnmountDropsTheSkipAndTheCountdown) {
  CourierEntry("Courier", kCharged);
  Start({});
  UI_EnvObjDeliveryStandHUD& hud = Hud();
  hud.MountModel(&Group(), &Entry());
  hud.mainButton->OnTap();
  ASSERT_TRUE(hud.skipButton->IsVisible());
  // Mounting a null pair is the way to unmount. The checks follow without a frame or a flush, so
  // the HUD must let go of everything within this call.
  hud.MountModel(nullptr, nullptr);
  EXPECT_FALSE(hud.skipButton->IsVisible()) << "hidden at once";
  EXPECT_EQ(hud.skipButton->OperationData(), nullptr);
  EXPECT_EQ(hud.RefreshCountdown(), nullptr);
  EXPECT_EQ(hud.TaskGroupModel(), nullptr);
  // The main button stays tappable after an unmount, so its handler has to cope with having no
  // group.
  hud.mainButton->OnTap();
  EXPECT_FALSE(hud.skipButton->IsVisible()) << "nothing mounted, no skip";
}

TEST_F(DeliveryStandHudTest, AGroupWithoutAPriceHasNoSkip) {
  // The entry is charged as in the tests where the skip appears, which leaves the missing price as
  // the one reason for its absence.
  CourierEntry("Courier_2", kCharged);
  Start({});
  UI_EnvObjDeliveryStandHUD& hud = Hud();
  hud.MountModel(&Group("Courier_2"), &Entry("Courier_2"));
  hud.mainButton->OnTap();
  EXPECT_FALSE(hud.skipButton->IsVisible());
  EXPECT_EQ(hud.skipButton->OperationData(), nullptr);
}

TEST_F(DeliveryStandHudTest, ItFadesInOnlyOnTheMainScreenWithTheHandClosed) {
  Start({});
  UI_EnvObjDeliveryStandHUD& hud = Hud();
  EXPECT_TRUE(hud.canvasGroupControl->IsHide()) << "hidden at start";
  ui->currentScreen.SetValue(CoreGame::eScreenType::Ovenry);
  Flush();
  EXPECT_TRUE(hud.IsHudEnabled());
  EXPECT_FALSE(hud.canvasGroupControl->IsHide());
  // No flush is needed here: IsHudEnabled reads the state of the hand at the time of the call.
  hand.active = true;
  EXPECT_FALSE(hud.IsHudEnabled());
  // The hand is closed again before the screen changes, so the next check fails on the screen
  // alone.
  hand.active = false;
  ui->currentScreen.SetValue(CoreGame::eScreenType::Shop);
  Flush();
  EXPECT_FALSE(hud.IsHudEnabled());
  EXPECT_TRUE(hud.canvasGroupControl->IsHide());
}

}  // namespace
