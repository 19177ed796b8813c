// The character HUD on the shipped templates: bound by the character view,
// its order bubble made, kept and removed.
#include <string>
#include <vector>

#include "core/app/AppState.h"
#include "engine/platform/Clock.h"
#include "model/state/GameModelsRoot.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/hud/UI_CharacterHUD_FoodTruckDriver.h"
#include "view/ui/hud/UI_InteractionElementHost.h"
#include "view/ui/hud/UI_InteractionElement_FoodTruckOrder.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/hud/UI_InteractionElement_Quest.h"
#include "view/ui/hud/UI_MessageElement.h"

namespace HudTest {
namespace {

using CoreGame::UI_CharacterHUD;
using CoreGame::UI_InteractionElement_Order;

// Drives the character HUD through a character view and checks when its bubble is made, hidden,
// dimmed and removed. A test calls Start, then Character, then SpawnedHud, and only then gives the
// character a task or a quest, since the bubble needs a bound HUD. Model changes are written to
// the shared document and applied, and time moves only when frames are run. Loads finish within
// the call unless AppState is set to loaded; that flag is static, so the tests that set it put it
// back.
class UI_CharacterHUDTest : public HudFixture {
 protected:
  // Every interaction bubble on the scene, inactive ones too.
  size_t BubblesOnScene() {
    std::vector<CoreGame::UI_InteractionElement*> found;
    scene.GetComponents(found, true);
    return found.size();
  }
  // Counted apart from the bubbles, so that a host left behind without its interaction element is
  // noticed too.
  size_t HostsOnScene() {
    std::vector<CoreGame::UI_InteractionElementHost*> found;
    scene.GetComponents(found, true);
    return found.size();
  }
  // Runs frames for `seconds` of game time.
  void Run(float seconds) {
    // Counts 60 frames to a second. The cast drops any fraction and the extra frame carries the
    // run past the mark: 2.5 s gives 151 frames, 1 s gives 61.
    const int frames = static_cast<int>(seconds * 60.0f) + 1;
    rt.Frame(frames);
  }
};

TEST_F(UI_CharacterHUDTest, TheCharacterViewAcceptsTheShippedHud) {
  Start({});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  EXPECT_EQ(character.Hud(), &hud);
  EXPECT_EQ(hud.Owner(), &character);
  EXPECT_EQ(hud.GetSceneObject().Parent(), &character.GetSceneObject());
  // The chat bubble is part of the template, follows the anchor, and waits
  // hidden without showing itself.
  CoreGame::UI_MessageElement* message = hud.MessageElement();
  ASSERT_NE(message, nullptr);
  // The cast turns the concrete pointer into its interface part, so both sides of the comparison
  // are addresses of the same type.
  EXPECT_EQ(&hud.MessageHUD(), static_cast<IUI_MessageElement*>(message));
  EXPECT_EQ(message->ParentTransform(), character.HudTransform());
  EXPECT_FALSE(message->IsVisible());
  EXPECT_FALSE(message->IsAutoShow());
  EXPECT_NE(message->Text(), nullptr);
  EXPECT_NE(message->IconImage(), nullptr);
  EXPECT_FALSE(hud.ShowsOrderBubble());
  // With no task given there is no bubble, and so nothing that a tap could start.
  EXPECT_FALSE(hud.IsReadyToTap());
}

TEST_F(UI_CharacterHUDTest, ATaskGetsItsOrderBubbleOnceAndLosesItWhenAccomplished) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  int ready = 0;
  // The delegates are weak and tied to this storage, so it is declared here to live as long as
  // calls are expected.
  CoreGame::WeakCallbacksStorage callbacks;
  // Builds a new delegate for each SetTask call; all of them add to the same counter.
  auto readyCallback = [&] {
    return IUI_CharacterHUD::ReadyCallback(
        CoreGame::WeakDelegate<>(callbacks, CoreGame::Callback<>([&ready] { ++ready; })));
  };
  character.SetTask(Task(11), true, readyCallback());
  auto* bubble = dynamic_cast<UI_InteractionElement_Order*>(hud.CurrentAvailableInteraction());
  ASSERT_NE(bubble, nullptr);
  // No frame has run since SetTask, so the bubble was made and reported ready within the call.
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(hud.ShowsOrderBubble());
  EXPECT_TRUE(character.HudShowsOrderBubble());
  // Pointers are compared: the bubble must show the model's own task object, not an equal one.
  EXPECT_EQ(bubble->TaskModel(), Task(11).get());
  EXPECT_EQ(bubble->OwnerName(), "Ann");
  EXPECT_EQ(bubble->GetSceneObject().Parent(), &hud.GetSceneObject());
  EXPECT_EQ(bubble->ParentTransform(), character.HudTransform());
  EXPECT_EQ(bubble->ParentOffset(), UI_CharacterHUD::cBubbleOffset);
  EXPECT_TRUE(bubble->HasClickAnimation());
  const std::vector<std::string>& tags = bubble->SettedGameTags();
  // The tag ends in the uid given to Init, so uid 7 gives UI_InteractionHud_7.
  EXPECT_NE(std::find(tags.begin(), tags.end(), "UI_InteractionHud_7"), tags.end());

  // The same task keeps its bubble and only hears "ready" again.
  character.SetTask(Task(11), true, readyCallback());
  // The same pointer as before means the bubble was kept, not removed and made again.
  EXPECT_EQ(hud.CurrentAvailableInteraction(), bubble);
  EXPECT_EQ(ready, 2);

  // Accomplished: the bubble goes.
  Complete(0);
  // Complete takes a position in the running tasks, not an id: 0 is task 11, the only one in the
  // document.
  rt.Frame();
  EXPECT_EQ(hud.CurrentAvailableInteraction(), nullptr);
  EXPECT_FALSE(hud.ShowsOrderBubble());
}

// A task that goes without being accomplished leaves no bubble behind: one
// the next document drops, and every task of a model a reload replaces
// (a disposed task reports itself accomplished).
struct GoneTask {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* how;
  // Takes the base fixture because the derived one is declared only after this struct.
  void (*drop)(HudFixture&);
};
// The ways to lose a task are static, so that plain function pointers can name them, and public,
// so that the suite's instantiation outside the class can take their address. Each casts the
// fixture back to this class to reach its protected members, which holds because the TEST_P below
// passes its own object.
class UI_CharacterHUDGoneTaskTest : public UI_CharacterHUDTest,
                                    public ::testing::WithParamInterface<GoneTask> {
 public:
  static void DropFromTheDocument(HudFixture& fixture) {
    auto& self = static_cast<UI_CharacterHUDGoneTaskTest&>(fixture);
    // Empties the whole visitor progress, so the next document no longer lists task 11.
    self.doc.mutable_visitortasksprogress()->Clear();
    self.ApplyAndFlush(self.doc);
  }
  static void ReplaceTheModel(HudFixture& fixture) {
    // The old model is destroyed before the new one is made. Load is not called again, because the
    // configs stay as they are.
    GameModels::GameModelsRoot::DestroyInstance();
    static_cast<UI_CharacterHUDGoneTaskTest&>(fixture).CreateModel();
  }
};

TEST_P(UI_CharacterHUDGoneTaskTest, ATaskThatGoesUnaccomplishedTakesItsBubble) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  character.SetTask(Task(11), true, std::nullopt);
  ASSERT_TRUE(hud.ShowsOrderBubble());
  GetParam().drop(*this);
  // Checked before any frame runs: the HUD must let go of the bubble during the drop itself.
  EXPECT_EQ(hud.CurrentAvailableInteraction(), nullptr);
  EXPECT_FALSE(character.HudShowsOrderBubble());
  // The scene is counted one frame later, which gives the bubble's destruction time to finish.
  rt.Frame();
  EXPECT_EQ(BubblesOnScene(), 0u);
}

// The last argument names each case after its text; without it gtest would number them 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Ways,
    UI_CharacterHUDGoneTaskTest,
    ::testing::Values(GoneTask{"DroppedByTheNextDocument",
                               &UI_CharacterHUDGoneTaskTest::DropFromTheDocument},
                      GoneTask{"ItsModelReplaced", &UI_CharacterHUDGoneTaskTest::ReplaceTheModel}),
    [](const ::testing::TestParamInfo<GoneTask>& way) { return std::string(way.param.how); });

// The message hides the order bubble but does not remove it, so the pointer taken before the
// message is still good for the check after it.
TEST_F(UI_CharacterHUDTest, AChatMessageStandsInForTheBubbleForItsLifetime) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  character.SetTask(Task(11), true, std::nullopt);
  CoreGame::UI_InteractionElement* bubble = hud.CurrentAvailableInteraction();
  ASSERT_NE(bubble, nullptr);
  CoreGame::UI_MessageElement& chat = *hud.MessageElement();
  int completed = 0;
  CoreGame::WeakCallbacksStorage listener;
  chat.CompleteEvent().AddListener(listener,
                                   [&completed](CoreGame::UI_InfoElement*) { ++completed; });
  EXPECT_FALSE(bubble->CanvasGroupControl()->IsHide());

  chat.ShowMessage(std::string("Table, please"), 3.0f);
  EXPECT_TRUE(chat.IsActive());
  EXPECT_TRUE(chat.IsVisible());
  EXPECT_EQ(chat.Text()->Text(), "Table, please");
  EXPECT_TRUE(bubble->CanvasGroupControl()->IsHide());
  // 151 frames are about 2.52 s, still short of the message's 3 s.
  Run(2.5f);
  EXPECT_TRUE(chat.IsActive());
  EXPECT_EQ(completed, 0);
  // Another 61 frames bring the total to 212, about 3.53 s, so the message has run out, and its
  // completion must be reported once, not on each later frame.
  Run(1.0f);
  EXPECT_FALSE(chat.IsActive());
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(chat.IsVisible());
  EXPECT_FALSE(bubble->CanvasGroupControl()->IsHide());

  // A message id without a record shows nothing, and the caller hears so.
  EXPECT_FALSE(hud.ShowMessage("no_such_message", 3.0f));
  EXPECT_FALSE(chat.IsActive());
}

TEST_F(UI_CharacterHUDTest, AMessageOnAnInactiveBubbleClosesTheOldOneFirst) {
  Start({});
  UI_CharacterHUD& hud = SpawnedHud(Character("visitor"), "7");
  CoreGame::UI_MessageElement& chat = *hud.MessageElement();
  // Both events write to one list, so their order is checked as well as their number.
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
  chat.CompleteEvent().AddListener(
      listener, [&](CoreGame::UI_InfoElement*) { journal.push_back("complete"); });
  chat.AddMessageEvent().AddListener(listener, [&](CoreGame::UI_MessageElement*) {
    // The cooldown is read inside the event, which shows that the new duration is already set when
    // listeners hear of the message. to_string writes six decimals, so 3 s becomes 3.000000.
    journal.push_back("add " + std::to_string(chat.VisualCooldown()));
  });
  chat.ShowMessage(std::string("first"), 3.0f);
  // No frame has run, so the first message still has its full time left when its node is switched
  // off.
  chat.GetSceneObject().SetActive(false);
  chat.ShowMessage(std::string("second"), 5.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"add 3.000000", "complete", "add 5.000000"}));
  EXPECT_TRUE(chat.IsActive());
  // Not shown by itself: the HUD decides (auto show is off).
  EXPECT_FALSE(chat.IsAutoShow());
}

// Availability is worked out in the tick, so a frame is run after each change before the result is
// read. The bubble stays the same object throughout and is only dimmed and restored.
TEST_F(UI_CharacterHUDTest, WithoutSceneInputTheBubbleIsDrawnDisabledFromTheNextTick) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  character.SetTask(Task(11), true, std::nullopt);
  CoreGame::UI_InteractionElement* bubble = hud.CurrentAvailableInteraction();
  ASSERT_NE(bubble, nullptr);
  rt.Frame();
  EXPECT_TRUE(hud.IsAvailableForInteraction().Value());
  EXPECT_FALSE(bubble->CanvasGroupControl()->IsDisable());
  // The cook's hand opens: an order to cook is not ready, the bubble dims.
  hand.active = true;
  rt.Frame();
  EXPECT_FALSE(hud.IsAvailableForInteraction().Value());
  EXPECT_TRUE(bubble->CanvasGroupControl()->IsDisable());
  // Readiness for a tap follows availability: a dimmed bubble must not take one.
  EXPECT_FALSE(hud.IsReadyToTap());
  hand.active = false;
  rt.Frame();
  EXPECT_FALSE(bubble->CanvasGroupControl()->IsDisable());
  EXPECT_TRUE(hud.IsReadyToTap());
}

TEST_F(UI_CharacterHUDTest, ATapOnTheCharacterStartsTheBubblesInteractionWithoutTheLatch) {
  Start({11});
  V_Character& character = Character("visitor");
  SpawnedHud(character, "7");
  character.SetTask(Task(11), true, std::nullopt);
  // Fatal, because a character that is not ready could ignore the tap, and the checks below would
  // then mislead.
  ASSERT_TRUE(character.IsReadyToTap());
  character.OnTap();
  // The fixture's UI manager keeps the latch once it is set, so a latch taken during the tap would
  // still show here.
  EXPECT_FALSE(CoreGame::UI_Manager::IsAnyButtonClicked());
  // Only the last entry is compared, because the order screen writes to the same journal when it
  // takes its task, before it is shown.
  EXPECT_EQ(ui->journal.back(), "show screen 7");
}

TEST_F(UI_CharacterHUDTest, AQuestReplacedByATaskBeforeItArrivesLeavesOnlyTheOrderBubble) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  // Taken with the HUD already in place, so the later count measures only what the bubbles add.
  const size_t hostsBefore = HostsOnScene();
  CoreGame::AppState::SetStateLoaded(true);  // loads complete in later frames
  int questReady = 0;
  CoreGame::WeakCallbacksStorage listener;
  hud.SetQuest(character,
               CoreGame::WeakDelegateArgs1<V_Character*>(
                   listener, [&questReady](V_Character*) { ++questReady; }),
               std::nullopt);
  // The quest's bubble is still on its way here, so the task that follows has to replace a load
  // and not a finished bubble.
  EXPECT_TRUE(hud.IsLoading());
  character.SetTask(Task(11), true, std::nullopt);
  // Gives both loads time to arrive, so that a late quest bubble would show up in the counts
  // below.
  rt.Frame(5);
  EXPECT_FALSE(hud.IsLoading());
  EXPECT_TRUE(hud.ShowsOrderBubble());
  // The replaced quest must not report ready, even though its load was started.
  EXPECT_EQ(questReady, 0);
  EXPECT_EQ(BubblesOnScene(), 1u);
  // Exactly one more host: the replaced load must not leave its own behind.
  EXPECT_EQ(HostsOnScene(), hostsBefore + 1);
  // Put back by hand, or the tests that follow in this process would have their loads delayed as
  // well.
  CoreGame::AppState::SetStateLoaded(false);
}

TEST_F(UI_CharacterHUDTest, ACharacterDestroyedWhileItsBubbleLoadsLeavesNothingBehind) {
  Start({11});
  V_Character& character = Character("visitor");
  SpawnedHud(character, "7");
  CoreGame::AppState::SetStateLoaded(true);
  character.SetTask(Task(11), true, std::nullopt);
  // Destroyed with no frame in between, so the load is still pending and completes with its HUD
  // already gone.
  CoreGame::BaseUtils::Destroy(&character.GetSceneObject());
  rt.Frame(5);
  EXPECT_EQ(BubblesOnScene(), 0u);
  // Zero and not a baseline, because the HUD is a child of the character and goes with it.
  EXPECT_EQ(HostsOnScene(), 0u);
  // A late load that reached for the destroyed HUD could leave the counts at zero and show itself
  // only as an engine error.
  EXPECT_TRUE(rt.EngineErrors().empty());
  CoreGame::AppState::SetStateLoaded(false);
}

// The HUD object outlives the despawn and can be given to another character, so it must drop its
// task's bubble at once; the scene is counted after a frame.
TEST_F(UI_CharacterHUDTest, ADespawnedHudKeepsNoBubbleForItsNextCharacter) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  character.SetTask(Task(11), true, std::nullopt);
  ASSERT_TRUE(hud.ShowsOrderBubble());
  hud.External_Despawn();
  EXPECT_FALSE(hud.ShowsOrderBubble());
  EXPECT_EQ(hud.CurrentAvailableInteraction(), nullptr);
  rt.Frame();
  EXPECT_EQ(BubblesOnScene(), 0u);
}

TEST_F(UI_CharacterHUDTest, AQuestBubbleStartsTheConversationOnceAndGoes) {
  Start({});
  V_Character& character = Character("story");
  UI_CharacterHUD& hud = SpawnedHud(character, "9");
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
  // The first delegate reports the bubble ready, the second starts the talk. Both write the
  // character's uid, so the journal shows whom they were called for.
  hud.SetQuest(
      character,
      CoreGame::WeakDelegateArgs1<V_Character*>(
          listener, [&](V_Character* who) { journal.push_back("ready " + who->InstanceUid()); }),
      CoreGame::WeakDelegateArgs1<V_Character*>(
          listener, [&](V_Character* who) { journal.push_back("talk " + who->InstanceUid()); }));
  auto* quest =
      dynamic_cast<CoreGame::UI_InteractionElement_Quest*>(hud.CurrentAvailableInteraction());
  ASSERT_NE(quest, nullptr);
  EXPECT_FALSE(hud.ShowsOrderBubble());
  EXPECT_TRUE(HasTag(*quest, "UI_InteractionHud_9"));
  EXPECT_EQ(quest->IconImage()->SpriteName().Path(),
            CoreGame::UI_CommonIconsStorage::GetCustomerQuestIcon().Path());
  // Fatal, since the journal below depends on the tap being taken.
  ASSERT_TRUE(hud.IsReadyToTap());
  hud.OnTap();
  // One entry of each kind, in this order: ready came from SetQuest and talk from the tap.
  EXPECT_EQ(journal, (std::vector<std::string>{"ready 9", "talk 9"}));
  // The bubble is gone without a frame having run, so a second tap finds nothing to start.
  EXPECT_EQ(hud.CurrentAvailableInteraction(), nullptr);
}

TEST_F(UI_CharacterHUDTest, TheDriversTaskIsAcceptedTheFirstTimeOnly) {
  Start({11});
  V_Character& character = Character("driver");
  // The driver's HUD is put on a bare node with a rect transform, not loaded from a template, and
  // is initialized before the character gets it.
  Engine::SceneObject& node = scene.CreateObject("driver_hud", Engine::TransformKind::Rect);
  auto& driverHud = node.AddComponent<CoreGame::UI_CharacterHUD_FoodTruckDriver>();
  CoreGame::BaseUtils::TryInitialize(node);
  character.Init("d", &driverHud, "Dan", {});
  // Empties the queue of requests left by the setup, so that what is popped later comes from
  // SetTask.
  while (PopRequest() != nullptr) {
  }
  character.SetTask(Task(11), true, std::nullopt);
  EXPECT_NE(dynamic_cast<CoreGame::UI_InteractionElement_FoodTruckOrder*>(
                driverHud.CurrentAvailableInteraction()),
            nullptr);
  EXPECT_TRUE(driverHud.ShowsOrderBubble());
  // The first showing sends the acceptance; popping it also leaves the queue ready for the check
  // at the end.
  EXPECT_NE(PopRequest(), nullptr);
  // Once the acceptance is in the model, a new request of the bubble sends
  // nothing.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_isaccepted(true);
  ApplyAndFlush(doc);
  character.SetTask(Task(11), true, std::nullopt);
  // Null means an empty queue. It shows that the accepted task sends nothing, and also that the
  // first showing sent no second request.
  EXPECT_EQ(PopRequest(), nullptr);
}

}  // namespace
}  // namespace HudTest
