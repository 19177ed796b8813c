// The story on the bundled content, played by taps after the first run:
// the first story from its intro video through the story guest's visit,
// the conversation and the character card to the stage's completion, and
// its other branch; the flow-grade screen's chapters button opens the
// chapters screen on the active chapter, a swipe shows the placeholder
// chapter without its go button, and the go button leads back to the
// flow-grade screen; the story group hands the story guest over under a
// story's lock and takes her back.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/view/CameraManager.h"
#include "engine/animation/VideoPlayer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SkeletonGraphic.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Chapter.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/tasks/BM_Task.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "simulation/level/BM_CharacterSpawnGroupBase.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationCharacters.h"
#include "view/cutscenes/conversations/UI_ConversationMessage.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"
#include "view/cutscenes/conversations/UI_DialogTextAnimation.h"
#include "view/cutscenes/screens/UI_CharacterCardScreen.h"
#include "view/cutscenes/screens/UI_TabletScreen.h"
#include "view/cutscenes/screens/UI_VideoScreen.h"
#include "view/ui/chapters/UI_ChaptersScreen.h"
#include "view/ui/controls/UI_SpineVisualController.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"
#include "view/world/visual/V_VideoPlayer.h"

namespace {

// The guest's greeting as its two steps show it (the tags stripped).
constexpr const char* kFirstStep = "Hi there! Something smells wonderful in here.";
constexpr const char* kBothSteps =
    "Hi there! Something smells wonderful in here. Is this the new pizzeria?";

using CoreGame::eScreenType;
using CoreGame::UI_ChapterWidget;
using CoreGame::UI_Manager;
using CoreGame::Requests::IRequest;

// A stage's completion as the client sent it: the branch's sub-task, what
// the local prediction said and what the fake server answered.
struct BranchRequest {
  std::shared_ptr<IRequest> request;
  uint32_t subTaskInvId = 0;
  bool answered = false;
  int32_t serverCode = 0;
};

class ClientStory : public ClientTest::ClientTestBed {
 protected:
  ClientStory() : ClientTestBed("client-story") {}

  static UI_ChapterWidget* ShownPage() {
    auto* chapters = OnCurrentScreen<CoreGame::UI_ChaptersScreen>();
    if (chapters == nullptr || chapters->chaptersGroupWidget.Get() == nullptr)
      return nullptr;
    return dynamic_cast<UI_ChapterWidget*>(chapters->chaptersGroupWidget.Get()->Current());
  }

  // A finger across most of the screen's width, a frame a step, then frames
  // for the pages to settle.
  void Swipe(CoreGame::App::ClientApp& client, float towards) {
    const auto width = static_cast<float>(Engine::Screen::Width());
    const glm::vec2 from{width * 0.5f, static_cast<float>(Engine::Screen::Height()) * 0.5f};
    ASSERT_TRUE(Taps().PressAt(from));
    for (int step = 1; step <= 6; ++step) {
      Taps().MoveTo(from + glm::vec2(towards * width * 0.1f * static_cast<float>(step), 0.0f));
      client.Step();
    }
    Taps().Release();
    for (int i = 0; i < 60; ++i)
      client.Step();
  }

  // ---- the first story ----

  // A new profile, its tutorial played: the story is next.
  void StartAtTheStory() {
    game = Make();
    ASSERT_TRUE(game->StepUntilLoaded(600)) << out.str();
    ClientTest::PlayFirstTutorialOnly(*game);
    // The completion the story sends is recorded from here on.
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        listeners, [this](const std::shared_ptr<IRequest>& request) {
          const auto* complete =
              dynamic_cast<const tavrel::CompleteSubTaskRequest*>(&request->RequestData());
          if (complete == nullptr || stageTask == nullptr ||
              complete->base().taskinvid() != stageTask->GetRequestTaskInfo().taskinvid())
            return;
          const size_t at = completions.size();
          completions.push_back({request, complete->base().subtaskinvid()});
          request->CompletedByServerEvent().AddListener(listeners, [this, at](IRequest& done) {
            completions[at].answered = true;
            completions[at].serverCode = static_cast<CoreGame::Requests::Request&>(done).ResCode();
          });
        });
  }

  // Frames until `ready`, at most `frames`; each frame also runs `each`.
  bool StepUntil(const std::function<bool()>& ready,
                 int frames,
                 const std::function<void()>& each = {}) {
    return ClientTest::StepUntil(*game, ready, frames, each);
  }

  static std::string State() { return ClientTest::StoryState(); }
  // Whether the narrative holds the customers back.
  static bool SpawnHeld() {
    GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::BaseRoot().Narrative();
    return narrative != nullptr && narrative->IsCustomersSpawnDisabled().Value();
  }

  static IV_Character* Guest() { return ClientTest::StoryGuest(); }

  // Every customer that spawns is counted, so a test can tell when
  // one came. A customer's spawn data stays when it leaves and serves its
  // next spawn, so a spawn is a data that was not spawned the frame before.
  void WatchCustomers() {
    if (!BM_LevelManager::IsAlive() || BM_LevelManager::Instance().CharacterSpawner() == nullptr)
      return;
    std::set<const void*> now;
    for (const auto* spawned :
         BM_LevelManager::Instance().CharacterSpawner()->CustomersSpawnGroup().SpawnedDatas())
      if (now.insert(spawned).second && spawnedCustomers.count(spawned) == 0)
        ++customerSpawns;
    spawnedCustomers = std::move(now);
  }

  // The stage's task and its branches, once the story runs.
  void KeepStageTask() {
    CoreGame::CS_LoadItem* item = ClientTest::StoryItem();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GameModel, nullptr);
    stageTask = item->GameModel->StageTask().Value();
    ASSERT_NE(stageTask, nullptr);
    for (int32_t branch = 0; branch < 2; ++branch) {
      auto* empty = stageTask->TryGetSpecificSubTaskInRow<GameModels::BM_SubTask_Empty>(branch);
      ASSERT_NE(empty, nullptr) << "branch " << branch;
      branchIds[static_cast<size_t>(branch)] = empty->SubTaskId();
    }
  }

  // The video plays to its end (the test checks it elsewhere).
  bool PastTheVideo() {
    return StepUntil(
        [] {
          return !State().empty() && State() != "PrepareToNarrative" &&
                 State() != "CompletePrepare" && State() != "Intro";
        },
        1200);
  }

  // The tablet's quest line, once the tablet shows (its chapter opened
  // when closed).
  CoreGame::UI_StoryQuest* TabletQuest() {
    return ClientTest::TabletQuest(*game, Taps(), 1200, [this] { WatchCustomers(); });
  }

  // After the tablet the main screen first offers the first run's chests,
  // then its spices; a player takes them, then finds her bubble.
  Engine::SceneObject* GuestBubble() {
    Engine::SceneObject* bubble = nullptr;
    ClientTest::TakeTheFirstRunsGiftsUntil(
        *game, Taps(),
        [&] {
          IV_Character* guest = Guest();
          bubble = guest != nullptr ? guest->ShownInteractionBubble() : nullptr;
          return bubble != nullptr && Current() == eScreenType::Ovenry &&
                 Taps().Driver().PointOfUi(*bubble).ok;
        },
        3000, [this] { WatchCustomers(); });
    return bubble;
  }

  static CoreGame::UI_ConversationScreen* Talk() {
    return Current() == eScreenType::Conversation
               ? OnCurrentScreen<CoreGame::UI_ConversationScreen>()
               : nullptr;
  }
  // The part of the message that the reveal shows.
  static std::string Shown() {
    CoreGame::UI_ConversationScreen* talk = Talk();
    if (talk == nullptr || talk->messageControl.Get() == nullptr ||
        talk->messageControl.Get()->messageAnimation.Get() == nullptr)
      return std::string();
    Engine::TextLabel* label = talk->messageControl.Get()->messageAnimation.Get()->label.Get();
    if (label == nullptr)
      return std::string();
    return label->Text().substr(
        0, std::min(label->Text().size(),
                    static_cast<size_t>(std::max(0, label->MaxVisibleCharacters()))));
  }
  static std::string MessageKey() {
    CoreGame::UI_ConversationScreen* talk = Talk();
    return talk != nullptr && talk->messageControl.Get() != nullptr
               ? talk->messageControl.Get()->MessageTextKey()
               : std::string();
  }
  static const Engine::SkeletonGraphic::TrackEntry* Figure() {
    CoreGame::UI_ConversationScreen* talk = Talk();
    if (talk == nullptr || talk->characters.Get() == nullptr)
      return nullptr;
    auto* bubble = talk->characters.Get()->CurrentBubble();
    if (bubble == nullptr || bubble->CharacterAnimator() == nullptr)
      return nullptr;
    auto* graphic = dynamic_cast<Engine::SkeletonGraphic*>(bubble->CharacterAnimator()->Graphic());
    return graphic != nullptr ? graphic->Track(0) : nullptr;
  }
  static CoreGame::UI_ConversationAnswers* Answers() {
    CoreGame::UI_ConversationScreen* talk = Talk();
    return talk != nullptr ? talk->answersControl.Get() : nullptr;
  }
  // A tap on the conversation screen, then frames to settle.
  bool TapTalk(int settle = 30) {
    CoreGame::UI_ConversationScreen* talk = Talk();
    if (talk == nullptr) {
      ADD_FAILURE() << "no conversation to tap";
      return false;
    }
    if (!Taps().TapUi(talk->GetSceneObject()))
      return false;
    for (int i = 0; i < settle; ++i)
      game->Step();
    return true;
  }
  // The answer `index` once the set has slid in and holds still.
  Engine::SceneObject* SettledAnswer(size_t index) {
    int settled = 0;
    std::optional<glm::vec2> last;
    Engine::SceneObject* answer = nullptr;
    StepUntil(
        [&] {
          CoreGame::UI_ConversationAnswers* answers = Answers();
          answer = answers != nullptr && answers->HasAnswers() && index < answers->answers.Size() &&
                           answers->answers[index] != nullptr
                       ? &answers->answers[index]->GetSceneObject()
                       : nullptr;
          const auto point =
              answer != nullptr ? Taps().Driver().PointOfUi(*answer) : CoreGame::App::TapResult{};
          std::optional<glm::vec2> now;
          if (point.ok)
            now = point.at;
          settled = now && last && *now == *last ? settled + 1 : 0;
          last = now;
          return settled >= 10;
        },
        600);
    return answer;
  }
  // The story plays from its start up to the third message's answers.
  void PlayToTheQuestion() {
    ASSERT_TRUE(PastTheVideo()) << State();
    ASSERT_NO_FATAL_FAILURE(KeepStageTask());
    CoreGame::UI_StoryQuest* quest = TabletQuest();
    ASSERT_NE(quest, nullptr) << "no quest on the tablet; the story is in " << State();
    ASSERT_TRUE(Taps().TapUi(quest->actionButton.Get()->GetSceneObject()));
    Engine::SceneObject* bubble = GuestBubble();
    ASSERT_NE(bubble, nullptr) << "her bubble never showed; the story is in " << State();
    ASSERT_TRUE(Taps().TapUi(*bubble));
    ASSERT_TRUE(StepUntil([] { return Talk() != nullptr && !Shown().empty(); }, 600));
    for (int tap = 0; tap < 8 && State() != "GuestAsks"; ++tap)
      ASSERT_TRUE(TapTalk());
    ASSERT_EQ(State(), "GuestAsks");
  }
  // The stage's completion: sent once, for `branch`, predicted, confirmed,
  // and no desync; the stage's reward token is held.
  void ExpectCompleted(size_t branch) {
    ASSERT_TRUE(StepUntil([] { return ClientTest::StoryItem() == nullptr; }, 1200))
        << "the story stays in " << State();
    ASSERT_TRUE(game->StepUntilIdle(600));
    ASSERT_EQ(completions.size(), 1u);
    const BranchRequest& sent = completions.front();
    EXPECT_EQ(sent.subTaskInvId, branchIds[branch]);
    EXPECT_NE(sent.subTaskInvId, branchIds[1 - branch]);
    EXPECT_TRUE(sent.request->IsComplete() && sent.request->IsSuccess()) << "not predicted";
    EXPECT_TRUE(sent.answered) << "the server never answered";
    EXPECT_EQ(sent.serverCode, 200);
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().IsAllAvailable(
        std::vector<std::string>{"st_story_1"}));
  }

  std::unique_ptr<CoreGame::App::ClientApp> game;
  std::shared_ptr<GameModels::Base::Tasks::BM_Task> stageTask;
  std::array<uint32_t, 2> branchIds{};
  std::vector<BranchRequest> completions;
  std::set<const void*> spawnedCustomers;
  int customerSpawns = 0;
};

// The first story as a player meets it after the tutorial: the intro video
// with its subtitles on the clip's clock, the story guest's visit with the
// customers held back, the tablet's quest, the conversation a tap a step,
// the second answer's card and the stage's completion on its branch.
TEST_F(ClientStory, TheFirstStoryPlaysFromItsVideoToTheCardsBranch) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheStory());

  // ---- the video ----
  std::optional<eScreenType> previous;
  CoreGame::UI_VideoScreen* video = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (Current() != eScreenType::Video)
          previous = Current();
        video =
            Current() == eScreenType::Video ? OnCurrentScreen<CoreGame::UI_VideoScreen>() : nullptr;
        return video != nullptr && video->IsPlaying();
      },
      1200))
      << "the intro never played; the story is in '" << State() << "'";
  ASSERT_EQ(State(), "Intro");
  ASSERT_NE(video->player.Get(), nullptr);
  Engine::VideoPlayer* clip = video->player.Get()->player.Get();
  ASSERT_NE(clip, nullptr);
  const std::string first = "The little pizzeria opens its doors.";
  const std::string second = "Someone new is coming to town.";
  float lastTime = 0.0f;
  int playedFrames = 0;
  // The label follows the clip from its first frame on; a frame's line is
  // checked away from the edges, where the two may stand a frame apart.
  constexpr float edge = 0.05f;
  while (video->IsPlaying() && playedFrames < 900) {
    const float t = clip->Time();
    const std::string line = video->subtitles.Get()->Text();
    if (t > 0.0f && t < 2.0f - edge) {
      EXPECT_EQ(line, first) << "at " << t << " s";
    } else if (t > 2.0f + edge && t < 5.0f - edge) {
      EXPECT_EQ(line, "") << "at " << t << " s";
    } else if (t > 5.0f + edge) {
      EXPECT_EQ(line, second) << "at " << t << " s";
    }
    lastTime = std::max(lastTime, t);
    game->Step();
    ++playedFrames;
  }
  // The clip runs its six seconds, then the screen before it comes back.
  EXPECT_NEAR(lastTime, 6.0f, 0.05f);
  EXPECT_NEAR(static_cast<float>(playedFrames) / 60.0f, 6.0f, 0.1f);
  ASSERT_TRUE(previous.has_value());
  EXPECT_TRUE(StepUntil([&] { return Current() == previous; }, 120))
      << "the video did not give back " << CoreGame::ToString(*previous);

  // ---- the guest, the tablet and the camera ----
  ASSERT_TRUE(PastTheVideo()) << State();
  ASSERT_NO_FATAL_FAILURE(KeepStageTask());
  WatchCustomers();
  customerSpawns = 0;
  CoreGame::UI_StoryQuest* quest = TabletQuest();
  ASSERT_NE(quest, nullptr) << "no quest on the tablet; the story is in " << State();
  ASSERT_NE(quest->Model(), nullptr);
  EXPECT_EQ(quest->description.Get()->Text(), "Someone is waiting at the door. Say hello!");
  ASSERT_NE(Guest(), nullptr);
  EXPECT_TRUE(SpawnHeld());
  // Her distance from the middle of the screen, in pixels.
  auto offCentre = [] {
    IV_Character* guest = Guest();
    if (guest == nullptr || !CoreGame::CameraManager::IsAlive())
      return -1.0f;
    const glm::vec3 at = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(
        guest->SceneNode().GetTransform().Position());
    return glm::length(glm::vec2(at.x, at.y) -
                       0.5f * glm::vec2(static_cast<float>(Engine::Screen::Width()),
                                        static_cast<float>(Engine::Screen::Height())));
  };
  // The quest's button shows the main screen, which then offers the first
  // run's chests.
  std::vector<std::string> screens;
  CoreGame::WeakCallbacksStorage screenWatch;
  UI_Manager::Instance().CurrentScreen()->ChangeEvent().AddListener(screenWatch, [&](auto* shown) {
    screens.push_back(shown->Value() ? CoreGame::ToString(*shown->Value()) : "none");
  });
  ASSERT_TRUE(Taps().TapUi(quest->actionButton.Get()->GetSceneObject(), 1));
  screenWatch.Clear();
  ASSERT_GE(screens.size(), 2u) << ::testing::PrintToString(screens);
  EXPECT_EQ(screens[0], "Tablet");
  EXPECT_EQ(screens[1], "Ovenry") << ::testing::PrintToString(screens);
  const float atTap = offCentre();
  const Engine::Transform& eye = CoreGame::CameraManager::Instance().MainCamera().GetTransform();
  int glideFrames = 0;
  for (int still = 0; glideFrames < 600 && still < 10; ++glideFrames) {
    const glm::vec3 before = eye.Position();
    game->Step();
    WatchCustomers();
    still = eye.Position() == before ? still + 1 : 0;
  }
  EXPECT_GT(glideFrames, 20) << "the camera jumped rather than glided";
  EXPECT_LT(offCentre(), 0.1f * static_cast<float>(Engine::Screen::Width()))
      << "from " << atTap << " px";
  EXPECT_LT(offCentre(), atTap);

  Engine::SceneObject* bubble = GuestBubble();
  ASSERT_NE(bubble, nullptr) << "her bubble never showed; the story is in " << State();
  ASSERT_TRUE(Taps().TapUi(*bubble, 1));

  // ---- message 1: the reveal, the figure, a tap a step ----
  std::vector<std::string> reveal;
  std::vector<std::string> figure;
  auto record = [&] {
    WatchCustomers();
    const std::string shown = Shown();
    if (!shown.empty() && (reveal.empty() || reveal.back() != shown))
      reveal.push_back(shown);
    if (const auto* track = Figure()) {
      const std::string entry = track->animation + (track->loop ? " loop" : "");
      if (figure.empty() || figure.back() != entry)
        figure.push_back(entry);
    }
  };
  ASSERT_TRUE(StepUntil(
      [] {
        const std::string shown = Shown();
        return shown.size() > 10 && shown.rfind("Hi there! ", 0) == 0;
      },
      600, record))
      << "the conversation never revealed its first message; the story is in " << State();
  EXPECT_EQ(State(), "GuestGreets");
  EXPECT_EQ(MessageKey(), "st_story_1_msg_greeting");
  ASSERT_GE(reveal.size(), 3u) << ::testing::PrintToString(reveal);
  for (size_t i = 1; i < reveal.size(); ++i)
    EXPECT_GT(reveal[i].size(), reveal[i - 1].size()) << ::testing::PrintToString(reveal);
  EXPECT_NE(std::find(reveal.begin(), reveal.end(), "Hi there! "), reveal.end())
      << ::testing::PrintToString(reveal);
  // A tap while the reveal runs completes the step at once.
  ASSERT_NE(Shown(), kFirstStep) << "the reveal ended before a tap could";
  ASSERT_TRUE(TapTalk(1));
  EXPECT_EQ(Shown(), kFirstStep);
  EXPECT_EQ(State(), "GuestGreets");
  for (int i = 0; i < 240; ++i) {
    game->Step();
    record();
  }
  const auto wave = std::find(figure.begin(), figure.end(), "Wave");
  ASSERT_NE(wave, figure.end()) << ::testing::PrintToString(figure);
  EXPECT_NE(std::find(wave, figure.end(), "Idle2 loop"), figure.end())
      << ::testing::PrintToString(figure);
  EXPECT_EQ(figure.back(), "Idle2 loop") << ::testing::PrintToString(figure);
  // The next tap shows the second step, a word apart from the first; the
  // one after brings message 2, and only it.
  ASSERT_TRUE(TapTalk(1));
  EXPECT_TRUE(StepUntil([] { return Shown() == kBothSteps; }, 300)) << Shown();
  EXPECT_EQ(State(), "GuestGreets");
  auto revealed = [] {
    CoreGame::UI_ConversationScreen* talk = Talk();
    return talk != nullptr && !talk->messageControl.Get()->IsAnimating() &&
           !talk->messageControl.Get()->messageAnimation.Get()->IsPlaying();
  };
  ASSERT_TRUE(StepUntil(revealed, 300));
  ASSERT_TRUE(TapTalk(1));
  EXPECT_EQ(State(), "PlayerAnswers");
  for (int i = 0; i < 120; ++i) {
    game->Step();
    WatchCustomers();
  }
  EXPECT_EQ(State(), "PlayerAnswers");
  EXPECT_EQ(MessageKey(), "st_story_1_msg_player");

  // ---- message 3: only an answer ends it ----
  ASSERT_TRUE(StepUntil(revealed, 300));
  ASSERT_TRUE(TapTalk(1));
  EXPECT_EQ(State(), "GuestAsks");
  Engine::SceneObject* answer = SettledAnswer(1);
  ASSERT_NE(answer, nullptr) << "the answers never came";
  EXPECT_EQ(MessageKey(), "st_story_1_msg_question");
  ASSERT_TRUE(TapTalk(60));
  EXPECT_EQ(State(), "GuestAsks");
  ASSERT_NE(Answers(), nullptr);
  EXPECT_TRUE(Answers()->HasAnswers());
  ASSERT_TRUE(Taps().TapUi(*answer));
  CoreGame::UI_CharacterCardScreen* card = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        WatchCustomers();
        card = Current() == eScreenType::CharacterCard
                   ? OnCurrentScreen<CoreGame::UI_CharacterCardScreen>()
                   : nullptr;
        return card != nullptr && card->ScreenClickBtn() != nullptr &&
               UI_Manager::Instance().CurrentScreenPtr()->IsReady().Value();
      },
      600))
      << "the card never showed; the story is in " << State();
  EXPECT_EQ(State(), "GuestCard");
  EXPECT_TRUE(SpawnHeld());
  EXPECT_EQ(card->characterNameText.Get()->Text(), "Lina");
  EXPECT_TRUE(completions.empty());
  ASSERT_TRUE(Taps().TapUi(card->ScreenClickBtn()->GetSceneObject()));
  ASSERT_NO_FATAL_FAILURE(ExpectCompleted(1));
  EXPECT_EQ(customerSpawns, 0) << "a customer came while the story guest was in";

  // ---- afterwards ----
  ASSERT_TRUE(StepUntil([] { return Current() == eScreenType::Ovenry; }, 300));
  auto* settings = ClientTest::SettingsButton();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(Taps().TapUi(settings->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Settings) << "the main screen opens no screen";
  auto* settingsScreen = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
  ASSERT_NE(settingsScreen, nullptr);
  ASSERT_TRUE(Taps().TapUi(settingsScreen->closeButton.Get()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  // She goes away, and the customers may come again. (The sample level's
  // customers hold every order it offers, so none can come in during her
  // visit or soon after it: the spawn count above holds by that too, and
  // the narrative's switch is what tells the two apart.)
  EXPECT_FALSE(SpawnHeld());
  EXPECT_TRUE(StepUntil([] { return Guest() == nullptr; }, 3600, [this] { WatchCustomers(); }))
      << "the story guest never went away";
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The first answer takes the story's other branch: no card, and the stage
// completes with its first branch, predicted and confirmed.
TEST_F(ClientStory, TheFirstAnswerCompletesTheStageWithItsFirstBranch) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheStory());
  ASSERT_NO_FATAL_FAILURE(PlayToTheQuestion());
  Engine::SceneObject* answer = SettledAnswer(0);
  ASSERT_NE(answer, nullptr) << "the answers never came";
  ASSERT_TRUE(Taps().TapUi(*answer));
  ASSERT_NO_FATAL_FAILURE(ExpectCompleted(0));
  EXPECT_TRUE(StepUntil([] { return Current() == eScreenType::Ovenry; }, 300));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientStory, TheChaptersScreenOpensOnTheActiveChapterAndItsGoButtonLeadsOn) {
  auto client = Loaded();
  // The flow-grade screen opens from its button on the HUD.
  CoreGame::UI_ScreenWidget* middleLeft =
      UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
  ASSERT_NE(middleLeft, nullptr);
  auto* flowButton =
      middleLeft->GetSceneObject().GetComponentInChildren<CoreGame::UI_FlowGradeTasksBtnWidget>(
          true);
  ASSERT_NE(flowButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(flowButton->GetSceneObject(), 90));
  ASSERT_TRUE(client->StepUntilIdle(600));
  ASSERT_EQ(Current(), eScreenType::FlowGrade);
  auto* flow = OnCurrentScreen<CoreGame::UI_FlowGradeScreen>();
  ASSERT_NE(flow, nullptr);
  ASSERT_NE(flow->toChaptersBtn.Get(), nullptr);
  // The screen names the active chapter and its part.
  EXPECT_EQ(flow->chapters_Header.Get()->Text(), "Chapter 1, part 2");
  EXPECT_EQ(flow->chapters_Name.Get()->Text(), "The new pizzeria");
  ASSERT_TRUE(Taps().TapUi(flow->toChaptersBtn.Get()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Chapters);

  // After the first run the first chapter is on its second part.
  UI_ChapterWidget* page = ShownPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->CurrentData(), nullptr);
  EXPECT_EQ(page->CurrentData()->ChapterTypeId(), "ch_1");
  EXPECT_EQ(page->chaptersPartsLabel.Get()->Text(), "2/2");
  EXPECT_EQ(page->headerLabel.Get()->Text(), "Chapter 1: The new pizzeria");
  EXPECT_TRUE(page->goButton.Get()->GetSceneObject().ActiveInHierarchy());

  // A swipe to the left brings the placeholder: no go button.
  Swipe(*client, -1.0f);
  page = ShownPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->CurrentData(), nullptr);
  EXPECT_EQ(page->CurrentData()->ChapterTypeId(), "ch_2");
  EXPECT_TRUE(page->CurrentData()->IsDummy());
  EXPECT_TRUE(page->dummyView.Get()->ActiveInHierarchy());
  EXPECT_FALSE(page->goButton.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(page->AppliedStyleName(), "Default_BW");

  // Back to the first, whose go button shows the flow-grade screen.
  Swipe(*client, 1.0f);
  page = ShownPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->CurrentData()->ChapterTypeId(), "ch_1");
  ASSERT_TRUE(Taps().TapUi(page->goButton.Get()->GetSceneObject(), 90));
  EXPECT_EQ(Current(), eScreenType::FlowGrade);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientStory, TheStoryGroupHandsTheStoryGuestOverUnderALockAndTakesHerBack) {
  auto client = Loaded();
  ASSERT_TRUE(BM_LevelManager::IsAlive());
  BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
  ASSERT_NE(spawner, nullptr);
  // The first story brought her; she goes away once it has ended, and
  // comes only when a story asks.
  for (int i = 0; i < 3600 && spawner->TryFindSpawnedCharacter("story_guest") != nullptr; ++i)
    client->Step();
  EXPECT_EQ(spawner->TryFindSpawnedCharacter("story_guest"), nullptr)
      << "she stays after her story";
  CoreGame::WeakCallbacksStorage story;
  IV_Character* guest = nullptr;
  ASSERT_TRUE(spawner->LockControlOverCharacter(
      "story_test", "story_guest",
      story.CreateDelegate<IV_Character*>([&](IV_Character* c) { guest = c; })));
  for (int i = 0; i < 600 && guest == nullptr; ++i)
    client->Step();
  ASSERT_NE(guest, nullptr) << "her template never loaded";
  EXPECT_EQ(guest->InstanceUid(), "story_guest");
  EXPECT_EQ(guest->CharacterName(), "Lina");
  EXPECT_EQ(spawner->TryFindSpawnedCharacter("story_guest"), guest);
  EXPECT_TRUE(spawner->ReleaseControlOverCharacter("story_test", guest));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
