// The HUDs of particular world objects: the phone, the campaign spot, the
// long-press ring and the locked-object purchase button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/hud/IUI_EventsInfo_Frame.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/hud/UI_CashboxHUD.h"
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"
#include "view/ui/hud/UI_SelectObjProgressHUD.h"
#include "view/world/environment/V_Interaction_AdvertisingCampaign.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/ui/IUI_CashboxHUD.h"

namespace {

namespace Tasks = GameModels::Base::Tasks;
using Journal = std::vector<std::string>;

// The id under which the phone task is written to the document and found again in the model.
constexpr uint32_t kPhoneTask = 40;

class ObjectHudsTest : public HudTest::HudFixture {
 protected:
  ObjectHudsTest() {
    // The entry is locked until the player holds this token. The document names tokens by number,
    // so 7 unlocks the phone and 8, below, makes the event available.
    configs.AddSimpleToken("phone_open", 7);
    config_game::TaskSystem_Group& phone = configs.AddTaskGroup("Phone", {"Phone"});
    (*phone.mutable_entries())["Phone"].add_requiredsimpletokens("phone_open");
    configs.AddSimpleToken("ev_fair", 8);
    configs.AddEvent("fair").add_requiredsimpletokens("ev_fair");
    // back() is the event just added, so these lines must follow AddEvent directly. The area id
    // has to equal the structure's id below, or the area would not find its event.
    configs.events.back().second.add_affectedareas()->set_areatypeid("terrace");
    configs.eventsView.back().second.set_textname("fair_name");
    config_game::EnvStructureType terrace;
    // Calling the mutable accessor is enough: it marks the empty details as present, which a
    // default message would not have.
    terrace.mutable_areadetails();
    configs.structures.emplace_back("terrace", terrace);
  }

  // A phone task whose sub-tasks are done as `done` says.
  void PhoneTask(const std::vector<bool>& done) {
    // Writes to the document only. Call it before Start, or flush afterwards, to see the task in
    // the model.
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "Phone", "Phone", kPhoneTask);
    for (bool completed : done) {
      pdata::SubTaskProgressEntry* sub = task.add_subtasks();
      sub->set_tasktype(pdata::SubTaskTypeSpendResources);
      sub->set_entrytypeid("gold");
      sub->set_entrycount(300);
      sub->set_iscompleted(completed);
    }
  }
  void CompleteSubTask(int index) {
    // The zero indices rely on the phone task being the first and only regular task in the
    // document. Unlike PhoneTask, this helper flushes at once.
    doc.mutable_regulartasksprogress()
        ->mutable_groupsdata(0)
        ->mutable_groupentries(0)
        ->mutable_tasksprogress()
        ->mutable_runningtasks(0)
        ->mutable_subtasks(index)
        ->set_iscompleted(true);
    ApplyAndFlush(doc);
  }
  Tasks::BM_CombinedTaskGroupEntry& PhoneEntry() {
    return Root().Tasks().FindTasksEntry("Phone", "Phone");
  }
  // Searches by id and gives null when the model has no such task. The pointer stays owned by the
  // model, so callers must not keep it past the task's life.
  Tasks::BM_Task* PhoneTaskModel() {
    for (const auto& task : PhoneEntry().EntryTasks().Elements())
      if (task->TaskInvId() == kPhoneTask)
        return task.get();
    return nullptr;
  }

  // A phone HUD built as its template builds it.
  CoreGame::UI_EnvObjPhoneHUD& Phone() {
    Engine::SceneObject& root = scene.CreateObject("phone hud");
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    // The control and the label are assigned to their fields by hand before TryInitialize, as
    // loading a template would have done; the HUD must find them in place when it is initialised.
    auto& control = root.AddComponent<CoreGame::UI_CanvasGroupControl>();
    control.canvasGroup = &group;
    Engine::SceneObject& label = root.CreateChild("count");
    auto& hud = root.AddComponent<CoreGame::UI_EnvObjPhoneHUD>();
    hud.canvasGroupControl = &control;
    hud.countText = &label.AddComponent<Engine::TextLabel>();
    CoreGame::BaseUtils::TryInitialize(root);
    return hud;
  }
  // The flush delivers the new screen to its listeners, so a HUD has already faded in or out when
  // this returns.
  void Screen(CoreGame::eScreenType type) {
    ui->currentScreen.SetValue(type);
    Flush();
  }

  // Must stay above the recorder, which receives it during construction.
  Journal notes;
  WorldViewTest::RecordingNotifications notifications{notes};
};

TEST_F(ObjectHudsTest, ThePhoneCountsOpenSubTasksAndRewritesOnlyOnAChange) {
  // Two of the three sub-tasks are open, so the label has to say 2, not 3.
  PhoneTask({false, true, false});
  Start({});
  CoreGame::UI_EnvObjPhoneHUD& hud = Phone();
  ASSERT_NE(PhoneTaskModel(), nullptr);
  hud.MountModel(&PhoneEntry(), PhoneTaskModel());
  EXPECT_EQ(hud.countText->Text(), "2");
  EXPECT_EQ(hud.LabelWrites(), 1);

  // Closes the first sub-task and leaves the third as the last open one. The text goes from 2 to 1
  // with a single further write.
  CompleteSubTask(0);
  EXPECT_EQ(hud.countText->Text(), "1");
  EXPECT_EQ(hud.LabelWrites(), 2);
  // The same count again (a remount, an unrelated flush) writes nothing.
  hud.MountModel(&PhoneEntry(), PhoneTaskModel());
  ApplyAndFlush(doc);
  EXPECT_EQ(hud.LabelWrites(), 2);
  // Without a task the label keeps what it showed.
  hud.MountModel(&PhoneEntry(), nullptr);
  EXPECT_EQ(hud.countText->Text(), "1");
}

TEST_F(ObjectHudsTest, ALockedPhoneOnlyToastsAndAnUnlockedOneOpensTheSuppliers) {
  PhoneTask({false});
  Start({});
  CoreGame::UI_EnvObjPhoneHUD& hud = Phone();
  EXPECT_FALSE(hud.IsReadyToTap());  // no entry yet
  hud.MountModel(&PhoneEntry(), PhoneTaskModel());
  // Being locked does not block the tap: a mounted entry is enough, and the tap itself decides
  // between the message and the screen.
  EXPECT_TRUE(hud.IsReadyToTap());
  int clicks = 0;
  CoreGame::WeakCallbacksStorage storage;
  hud.ClickEvent().AddListener(storage, [&] { ++clicks; });

  ASSERT_FALSE(PhoneEntry().IsActive().Value());
  // Drops what the set-up journaled, so an empty journal after the tap means that no screen was
  // opened.
  ui->journal.clear();
  hud.OnTap();
  EXPECT_EQ(notes, (Journal{"note:notification_msg_phone_is_not_active:0"}));
  EXPECT_TRUE(ui->journal.empty()) << ui->journal.front();
  // The click event fires for the locked phone as well, so listeners must not take a click as
  // proof that the screen opened.
  EXPECT_EQ(clicks, 1);

  ModelTest::SetSimpleTokens(doc, {7});
  ApplyAndFlush(doc);
  ASSERT_TRUE(PhoneEntry().IsActive().Value());
  // Cleared so that a second locked message would show up in the check below.
  notes.clear();
  hud.OnTap();
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(ui->journal, (Journal{"show screen 15"}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ObjectHudsTest, ThePhoneIsUsableOnlyOnTheMainScreenWithTheHandClosed) {
  // No phone task exists and nothing is mounted: whether the HUD is enabled depends on the screen
  // and the hand alone, unlike IsReadyToTap.
  Start({});
  CoreGame::UI_EnvObjPhoneHUD& hud = Phone();
  EXPECT_TRUE(HasTag(hud, "UI_SceneHud_Phone"));
  EXPECT_TRUE(hud.canvasGroupControl->IsHide());  // before any screen
  Screen(CoreGame::eScreenType::Ovenry);
  EXPECT_TRUE(hud.IsHudEnabled());
  EXPECT_FALSE(hud.canvasGroupControl->IsHide());
  Screen(CoreGame::eScreenType::Bank);
  EXPECT_FALSE(hud.IsHudEnabled());
  EXPECT_TRUE(hud.canvasGroupControl->IsHide());
  Screen(CoreGame::eScreenType::Ovenry);
  hand.active = true;  // an ordinary (no) fixed recipe
  EXPECT_FALSE(hud.IsHudEnabled());
  hand.active = false;
  // Closing the hand restores the HUD without a flush, as the state is read at each call.
  EXPECT_TRUE(hud.IsHudEnabled());
}

TEST_F(ObjectHudsTest, TheCampaignHudShowsWhileFewerThanElevenEnergyTasksWait) {
  // Ten waiting tasks are the highest number at which the campaign still shows; the eleventh,
  // added below, hides it.
  Start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Engine::SceneObject& spotNode = scene.CreateObject("campaign spot");
  auto& spot = spotNode.AddComponent<V_Interaction_AdvertisingCampaign>();
  Engine::SceneObject& hudNode = spotNode.CreateChild("hud");
  auto& hud = hudNode.AddComponent<CoreGame::UI_AdvertisingCampaignHUD>();
  // The spot refers to the HUD by its node, which must be set before the spot is initialised.
  spot.hud = &hudNode;
  CoreGame::BaseUtils::TryInitialize(spotNode);
  ASSERT_EQ(Root().Energy().NotAcceptedEnergyTasksCount().Value(), 10);
  EXPECT_TRUE(hud.IsActive().Value());

  VisitorTask(11);
  ApplyAndFlush(doc);
  ASSERT_EQ(Root().Energy().NotAcceptedEnergyTasksCount().Value(), 11);
  EXPECT_FALSE(hud.IsActive().Value());
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->RemoveLast();
  // Taking away the eleventh task brings the count back to 10, so hiding has to be reversible and
  // not a one-time switch.
  ApplyAndFlush(doc);
  EXPECT_TRUE(hud.IsActive().Value());

  EXPECT_TRUE(spot.IsReadyToTap());
  hand.active = true;
  // An open hand blocks the spot and its HUD alike, although the count would still allow the
  // campaign.
  EXPECT_FALSE(spot.IsReadyToTap());
  EXPECT_FALSE(hud.IsReadyToTap());
  hand.active = false;
  int clicks = 0;
  CoreGame::WeakCallbacksStorage storage;
  hud.ClickEvent().AddListener(storage, [&] { ++clicks; });
  ui->journal.clear();
  // The tap goes to the spot, while the click is counted on the HUD: the spot passes its tap on,
  // and the HUD opens the screen.
  spot.OnTap();
  EXPECT_EQ(ui->journal, (Journal{"show screen 28"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ObjectHudsTest, TheLongPressRingStartsEmptyAtTheFingersUiPoint) {
  Start({});
  Engine::SceneObject& root = scene.CreateObject("ring");
  auto& ring = root.AddComponent<CoreGame::UI_SelectObjProgressHUD>();
  CoreGame::BaseUtils::TryInitialize(root);
  // The fake UI scales screen points by one half, so the finger at (120, 80) must land at (60,
  // 40).
  ui->AllowScreenToUI(0.5f);
  // A value other than zero is set first, so the zero after Init proves a reset and not just the
  // initial state.
  ring.SetProgress(0.7f);
  ring.Init({120.0f, 80.0f});
  EXPECT_EQ(ring.Progress(), 0.0f);
  EXPECT_EQ(root.GetTransform().Position(), glm::vec3(60.0f, 40.0f, 1.0f));
  ring.Show();
  EXPECT_TRUE(ring.IsShown());
  ring.Hide();
  EXPECT_FALSE(ring.IsShown());
}

// The events popup: journals what it is given and when it shows.
class FakeEventsInfo final : public CoreGame::IUI_ScreenWidget,
                             public CoreGame::IUI_EventsInfo_Frame {
 public:
  // Keeps a reference, so the journal must outlive the fake. The test below declares the journal
  // first for that reason.
  explicit FakeEventsInfo(Journal& journal) : journal_(journal) {}
  // Journals the event's id, so a test sees which event was mounted as well as when.
  void MountData(GameModels::BM_Event& event) override {
    journal_.push_back("mount " + event.EventTypeId());
  }
  void ShowWidget(bool show) override { journal_.push_back(show ? "show" : "hide"); }

 private:
  Journal& journal_;
};

TEST_F(ObjectHudsTest, TheAreaButtonNamesItsEventAndHidesWhileAnEventRuns) {
  Start({});
  Engine::SceneObject& root = scene.CreateObject("area hud");
  auto& hud = root.AddComponent<CoreGame::UI_AreaHUD>();
  Engine::SceneObject& button = root.CreateChild("button");
  hud.eventBtn = &button.AddComponent<Engine::Button>();
  hud.eventLabel = &root.CreateChild("label").AddComponent<Engine::TextLabel>();
  CoreGame::BaseUtils::TryInitialize(root);
  Journal popup;
  FakeEventsInfo info(popup);
  // The widget list is indexed by the enum's number. It holds a plain pointer to a local object,
  // so the fake has to stay alive for as long as the HUD may ask for the popup.
  ui->widgets[static_cast<int>(CoreGame::eWidgetType::EventsInfo)] = &info;

  // The lookup with at() throws if the area is missing, which would point to the structure set up
  // in the constructor.
  hud.MountData(*Root().EnvironmentsModel().Areas().Elements().at("terrace"));
  EXPECT_FALSE(hud.IsReadyToTap());  // nothing available yet
  // Token 8 is what the event requires; with it the event becomes available and the button gets
  // its name without a new mount.
  ModelTest::SetSimpleTokens(doc, {8});
  ApplyAndFlush(doc);
  EXPECT_TRUE(hud.IsReadyToTap());
  EXPECT_EQ(hud.eventLabel->Text(), "fair_name");

  int clicks = 0;
  CoreGame::WeakCallbacksStorage storage;
  hud.ClickEvent().AddListener(storage, [&] { ++clicks; });
  hud.OnTap();
  EXPECT_EQ(popup, (Journal{"mount fair", "show"}));  // mounted before it shows
  EXPECT_EQ(clicks, 1);

  pdata::ActiveEvent* active = doc.mutable_eventsprogress()->add_activeevents();
  // The event is running at the fixture's now: it began 10 seconds ago and ends in 100.
  active->set_eventtypeid("fair");
  active->set_starttime(ModelTest::kNow - 10);
  active->set_finishtime(ModelTest::kNow + 100);
  active->set_rotatetime(ModelTest::kNow + 200);
  ApplyAndFlush(doc);
  // The token is still held, so it is the running event that takes the button away.
  EXPECT_FALSE(hud.IsReadyToTap());
}

TEST_F(ObjectHudsTest, TheCashboxTweensOnceTowardsTheValueStoredWhenItStarted) {
  Start({});
  Engine::SceneObject& root = scene.CreateObject("cashbox hud");
  auto& group = root.AddComponent<Engine::CanvasGroup>();
  auto& control = root.AddComponent<CoreGame::UI_CanvasGroupControl>();
  // The fields are filled by hand before TryInitialize, as in the phone's set-up.
  control.canvasGroup = &group;
  auto& hud = root.AddComponent<CoreGame::UI_CashboxHUD>();
  hud.canvasGroupControl = &control;
  Engine::SceneObject& sign = root.CreateChild("sign");
  hud.passiveRevenueSign = &sign;
  CoreGame::BaseUtils::TryInitialize(root);
  EXPECT_FALSE(hud.IsActiveProgress());  // idle until something feeds it
  EXPECT_TRUE(hud.IsReadyToTap());
  // Off the main screen it is dimmed, never hidden.
  EXPECT_TRUE(control.IsDisable());
  Screen(CoreGame::eScreenType::Ovenry);
  EXPECT_FALSE(control.IsDisable());

  hud.SetProgress(0.3f);  // sign off: drawn at once
  EXPECT_EQ(hud.DrawnProgress(), 0.3f);
  sign.SetActive(true);
  // With the sign on, a value starts a tween instead of being drawn at once, here from 0.3 to 0.5.
  hud.SetProgress(0.5f);
  EXPECT_TRUE(hud.IsTweening());
  // These arrive while the tween runs. They must neither restart it nor move its target.
  for (float value : {0.6f, 0.7f, 0.8f, 0.9f})
    hud.SetProgress(value);
  // 30 frames of 20 ms make 600 ms, longer than the tween takes.
  for (int frame = 0; frame < 30; ++frame) {
    rt.Clock().AdvanceMs(20);
    rt.Frame();
  }
  EXPECT_FALSE(hud.IsTweening());
  // The bar stops at 0.5 and not at the last value, 0.9: the end of a tween does not start another
  // one by itself.
  EXPECT_FLOAT_EQ(hud.DrawnProgress(), 0.5f);  // the later values wait for a call
}

// The register's view feeds the HUD through its seam: the revenue look
// comes with a showing, and only with something to show.
TEST_F(ObjectHudsTest, TheCashboxTakesItsRevenueLookWhenShownWithRevenue) {
  Start({});
  Engine::SceneObject& root = LoadTemplate("Prefabs/Level/Hud/CashboxHud");
  auto& hud = *root.GetComponent<CoreGame::UI_CashboxHUD>();
  // Values and showings go in through the interface, as the register sends them; the concrete HUD
  // is used only to read the result.
  IUI_CashboxHUD& seam = hud;
  // Lets 600 ms pass, so that a fade or tween started by the calls before has settled when the
  // checks run.
  const auto frames = [this] {
    for (int frame = 0; frame < 30; ++frame) {
      rt.Clock().AdvanceMs(20);
      rt.Frame();
    }
  };
  struct Case {
    float progress;
    const char* number;
    bool sign;
  };
  // The case without revenue stands between two with it, so the look must be dropped again after
  // 0.5 and come back for 1.0.
  for (const Case& c : {Case{0.5f, "4", true}, Case{0.0f, "", false}, Case{1.0f, "12.5", true}}) {
    SCOPED_TRACE(c.number);
    // Each case begins hidden, because the revenue look is settled by the next showing and must
    // not be left over from the case before.
    seam.Show(false);
    frames();
    EXPECT_FALSE(hud.IsActiveProgress());
    // Progress and number are handed over while the HUD is hidden. They have to precede
    // Show(true), which decides from them whether there is anything to show.
    seam.SetProgress(c.progress);
    seam.SetPassiveRevenueNumber(c.number);
    seam.Show(true);
    frames();
    EXPECT_EQ(hud.IsActiveProgress(), c.sign);
    EXPECT_EQ(hud.passiveRevenueCountText.Get()->Text(), c.number);
    // The bar follows the progress in the empty case too: after 0.5 it has to return to 0.
    EXPECT_FLOAT_EQ(hud.progressBar.Get()->FillAmount(), c.progress);
  }
}

}  // namespace
