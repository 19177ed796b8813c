/*
 * Drives the lobby state on a test bed frame by frame and checks what becomes of queued requests
 * and pushed profile documents. A request is predicted locally, pushed to a scripted game
 * transport and then completed by the server's answer; both completions and any desync land in one
 * text journal, so their relative order can be compared as a whole. The UI and the model keep
 * journals of their own. Answers are scripted with Expect before the frame that would send the
 * request, and time passes only when a test runs frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/states/AppState_Lobby.h"
#include "core/app/DevelopmentBuild.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "tests/app/support/LobbyTestBed.h"

namespace {

using AppTest::LobbyTestBed;
using CoreGame::eDesyncStateReason;
using CoreGame::App::AppState;
using CoreGame::Requests::IRequest;
using CoreGame::Requests::Request;
using CoreGame::Requests::Requester;
using RequestsTest::Answer;
using Journal = std::vector<std::string>;

// Shares one journal and one frame counter among all callbacks. Completions are written as "tag
// local code @frame" or "tag server code @frame", while a desync is written as "desync reason"
// without a frame, so its place is known only by its position between the other entries.
class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() {
    // The message templates are little more than their placeholders, so an alert's text shows
    // exactly which arguments were passed: "{0} code {1} #{2}" becomes "AgreeWithGDPRRequest code
    // 500 #" and the request's uid.
    bed.Shell().WriteResource(
        "Localizations/General/en.bytes",
        AppTest::LocalizationEntryBytes(
            7, AppTest::EnglishTable({{"ui_prediction_error_alert_header", "Out of step"},
                                      {"ui_prediction_error_alert_message", "{0} #{1}"},
                                      {"ui_server_error_alert_header", "Server error"},
                                      {"ui_server_error_alert_message", "{0} code {1} #{2}"},
                                      {"ui_desync_error_alert_reload_btn", "Reload"}})));
    AppState::StatePrepareToDesyncEvent().AddListener(
        bed.listeners, [this](CoreGame::AppState*, eDesyncStateReason reason) {
          journal.push_back("desync " + std::to_string(static_cast<int>(reason)));
        });
  }

  // Queues a request and journals its two completions with the frame.
  std::shared_ptr<Request> Add(const google::protobuf::Message& message, const std::string& tag) {
    // Add takes ownership of a message through a pointer, but the caller's is only a const
    // reference. New() makes an empty message of the same dynamic type, which CopyFrom needs when
    // it works through the base class.
    std::unique_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    auto request = std::dynamic_pointer_cast<Request>(Requester::Instance()->Add(
        std::unique_ptr<const google::protobuf::Message>(std::move(copy))));
    request->CompleteEvent().AddListener(listeners, [this, tag](IRequest& r) {
      journal.push_back(tag + " local " + std::to_string(static_cast<Request&>(r).ResCode()) +
                        " @" + std::to_string(frame));
    });
    request->CompletedByServerEvent().AddListener(listeners, [this, tag](IRequest& r) {
      journal.push_back(tag + " server " + std::to_string(static_cast<Request&>(r).ResCode()) +
                        " @" + std::to_string(frame));
    });
    return request;
  }

  static profiles::AgreeWithGDPRRequest Agree() {
    profiles::AgreeWithGDPRRequest r;
    r.set_agreement(true);
    return r;
  }

  // The counter goes up before the frame runs, so after a reset to 0 whatever happens in the next
  // frame is journaled as "@1".
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      bed.Frame();
    }
  }
  // Ends with the counter back at 0, so tests count frames from a loaded lobby. The assertion
  // returns only from this helper; a failed load marks the test as failed but does not stop its
  // body.
  void LoadFully() {
    bed.StartAndLoad();
    Frames(10);
    ASSERT_TRUE(AppState::IsStateLoaded().Value());
    frame = 0;
  }
  // Edits a copy; the transport's own profile keeps its coins.
  pdata::PDataGameBase WithCoins(uint32_t coins) {
    pdata::PDataGameBase document = bed.Transport().profileBase;
    RequestsTest::SetToken(document, "coins", coins);
    return document;
  }

  LobbyTestBed bed;
  Journal journal;
  int frame = 0;
  CoreGame::WeakCallbacksStorage listeners;
};

TEST_F(LobbyTest, RequestsWaitForTheFrameAfterTheMainPart) {
  bed.Frame();
  // Scripted and queued before loading starts, so the frames in the journal show how long the
  // request was held back.
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Ok().After(5));
  auto request = Add(Agree(), "agree");
  bed.Lobby().StartStatesLoading();
  Frames(12);
  // LoadDynamic completes the main part in frame 7; dispatch starts in 8.
  EXPECT_EQ(journal, (Journal{"agree local 200 @8", "agree server 200 @9"}));
  // The push carries the time the request was created, not the later time at which it was
  // dispatched.
  EXPECT_EQ(bed.Transport().Game().Pushes().at(0).predictedTimeMs, request->RequestCreatedTimeMs());
}

TEST_F(LobbyTest, AMismatchStopsDispatchShowsItsAlertAndReloadsBeforeTheQueueGoesOn) {
  LoadFully();
  // The answer is a success, but its document holds 5 coins, which the local prediction does not
  // arrive at. That difference alone causes the desync.
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(
      Answer::Ok().After(30).WithServerDocument(WithCoins(5)));
  auto first = Add(Agree(), "first");
  Add(Agree(), "second");
  Frames(3);
  EXPECT_EQ(journal, (Journal{"first local 200 @1", "second local 200 @1", "second server -4 @3",
                              "desync 2", "first server 200 @3"}))
      << "the one still waiting is cancelled, the mismatched one ends with the back end's code";
  EXPECT_EQ(bed.ui.journal.back(), "alert Out of step|AgreeWithGDPRRequest #" +
                                       std::to_string(first->RequestUid()) + "|Reload|hide");

  // While the alert waits, nothing is predicted or sent.
  journal.clear();
  Add(Agree(), "third");
  Frames(5);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(bed.Lobby().LastValidPDataBase(), nullptr);
  EXPECT_EQ(bed.Transport().Game().Pushes().size(), 1u) << "the second never left the dispatcher";

  // The third request is still queued from before the reload, so its answer is scripted now. It
  // completes in frames 8 and 9 of the new loading, the same frames as a request queued before a
  // first loading.
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Ok());
  bed.ui.PressAlertButton();
  Frames(11);
  ASSERT_TRUE(AppState::IsStateUnloadedAndReadyToLoad().Value());
  frame = 0;
  bed.Lobby().StartStatesLoading();
  Frames(10);
  EXPECT_EQ(journal, (Journal{"third local 200 @8", "third server 200 @9"}));
}

TEST_F(LobbyTest, AnErrorAnswerReloadsWithTheServerErrorAlert) {
  LoadFully();
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Code(500));
  auto request = Add(Agree(), "agree");
  Frames(2);
  // The desync is announced before the failed request reports its own server completion, so a
  // listener of that completion already finds the desync under way.
  EXPECT_EQ(journal, (Journal{"agree local 200 @1", "desync 3", "agree server 500 @2"}));
  EXPECT_EQ(bed.ui.journal.back(), "alert Server error|AgreeWithGDPRRequest code 500 #" +
                                       std::to_string(request->RequestUid()) + "|Reload|hide");
}

TEST_F(LobbyTest, PushedDocumentsFollowTheServerOnlyWhenNothingWaitsToBeSent) {
  LoadFully();
  bed.model.journal.clear();
  bed.Transport().PushGameBase(WithCoins(50));
  EXPECT_EQ(bed.model.journal, (Journal{"update 50", "post"}));
  EXPECT_EQ(RequestsTest::TokenCount(*bed.Lobby().LastValidPDataBase(), "coins"), 50u);

  // Two requests sent in one frame: the second waits in the dispatcher.
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Never());
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Never());
  Add(Agree(), "a");
  Add(Agree(), "b");
  Frames(1);
  bed.model.journal.clear();
  // With "b" unsent, the pushed 7 coins reach neither the model nor the last valid document, which
  // stays at the 50 pushed earlier.
  bed.Transport().PushGameBase(WithCoins(7));
  EXPECT_TRUE(bed.model.journal.empty());
  EXPECT_EQ(RequestsTest::TokenCount(*bed.Lobby().LastValidPDataBase(), "coins"), 50u);

  pdata::PDataShared shared = bed.Transport().profileShared;
  shared.mutable_settings()->mutable_languagedata()->set_lang("fr");
  // Unlike the game document, a shared one is taken even while a request waits.
  bed.Transport().PushShared(shared);
  EXPECT_TRUE(bed.model.journal.empty()) << "a shared push rebuilds nothing";
  EXPECT_EQ(bed.Lobby().LastValidPDataShared()->settings().languagedata().lang(), "fr");
  EXPECT_EQ(bed.Lobby().ProfileData(), bed.Transport().PdataShared());
}

TEST_F(LobbyTest, APushWhileTheDesyncAlertWaitsIsIgnoredAndNothingIsDispatched) {
  LoadFully();
  // Enters the desync directly, without any request; the journal's "desync 7" is the number of the
  // Testing reason.
  bed.Lobby().EnableDesyncState(eDesyncStateReason::Testing,
                                CoreGame::App::DesyncStateError{"Oops", "Reload"});
  bed.model.journal.clear();
  bed.Transport().PushGameBase(WithCoins(9));
  bed.Transport().PushShared(bed.Transport().profileShared);
  Add(Agree(), "late");
  Frames(3);
  EXPECT_TRUE(bed.model.journal.empty());
  EXPECT_EQ(bed.Lobby().LastValidPDataBase(), nullptr) << "the road stays stopped";
  EXPECT_TRUE(bed.Transport().Game().Pushes().empty());
  EXPECT_EQ(journal, Journal{"desync 7"});
}

TEST_F(LobbyTest, WithoutASharedDocumentTheRoadRunsOnAnEmptyOneAndSaysSo) {
  CoreGame::ScopedLogCapture capture;
  // Must be set before the loading, which is when the shared document is asked for.
  bed.Transport().answerShared = false;
  bed.Transport().Game().Expect<tavrel::AddRewardRequest>(Answer::Never());
  bed.StartAndLoad();
  Frames(10);
  ASSERT_NE(bed.Lobby().LastValidPDataShared(), nullptr);
  bool said = false;
  for (const auto& e : capture.Appender().EventsOf("AppState"))
    said =
        said || e.Msg() == "The server role sent no shared profile document; an empty one is used.";
  EXPECT_TRUE(said);
  // No profile says the player agreed, so the agreement is asked for; the
  // road meanwhile predicts and sends what is queued.
  EXPECT_EQ(bed.ui.journal, Journal{"privacy"});
  // This test loads without LoadFully, so it resets the counter itself.
  frame = 0;
  Add(tavrel::AddRewardRequest(), "reward");
  Frames(1);
  EXPECT_EQ(journal, Journal{"reward local 200 @1"});
  EXPECT_EQ(bed.Transport().Game().PushedTypes(), Journal{"AddRewardRequest"});
}

TEST_F(LobbyTest, TheLobbyTakesItsModelWithItWhenItIsDestroyed) {
  LoadFully();
  ASSERT_TRUE(bed.model.exists);
  Engine::DestroyImmediate(&bed.Lobby().GetSceneObject());
  EXPECT_FALSE(bed.model.exists);
  EXPECT_EQ(bed.model.journal.back(), "destroy");
}

TEST_F(LobbyTest, DynamicLotsRebuildTheModelAndTradeLotEventsAskForNewOnes) {
  LoadFully();
  bed.model.journal.clear();
  bed.Transport().SetDynamicLots(std::make_shared<CoreGame::NetTransports::DynamicLotsValue>());
  bed.Frame();
  // The lots are applied between the update and the post step of a full rebuild, which starts
  // again from the profile's 100 coins.
  EXPECT_EQ(bed.model.journal, (Journal{"update 100", "lots", "post"}));
  bed.model.offerExpired.Invoke();
  bed.model.offerBought.Invoke();
  int asks = 0;
  for (const std::string& call : bed.Transport().calls)
    asks += call == "GetDynamicLots" ? 1 : 0;
  // One ask for each of the two events; setting the lots above added none.
  EXPECT_EQ(asks, 2);
}

TEST(LobbyDebugRequests, TheDebugRewardRequestIsRefusedOnlineOutsideDevelopmentBuilds) {
  if (CoreGame::cIsDevelopmentBuild)
    GTEST_SKIP() << "a development build allows it";
  // Needs a bed that is not offline, so it builds its own instead of using the fixture's.
  LobbyTestBed online(LobbyTestBed::Options{.offline = false});
  CoreGame::ScopedLogCapture capture;
  online.StartAndLoad();
  ASSERT_TRUE(online.FramesUntilLoaded(20));
  auto request =
      std::dynamic_pointer_cast<Request>(Requester::Instance()->Add(tavrel::AddRewardRequest()));
  online.Frame();
  // The refusal is local: the request completes with code 400 within one frame and nothing is
  // pushed.
  EXPECT_TRUE(request->IsComplete());
  EXPECT_EQ(request->ResCode(), 400);
  EXPECT_TRUE(online.Transport().Game().Pushes().empty());
}

TEST_F(LobbyTest, TheDebugRewardRequestRunsOffline) {
  LoadFully();
  // The push alone shows that the request was let through, so no answer is needed.
  bed.Transport().Game().Expect<tavrel::AddRewardRequest>(Answer::Never());
  Add(tavrel::AddRewardRequest(), "reward");
  Frames(1);
  ASSERT_EQ(bed.Transport().Game().PushedTypes(), Journal{"AddRewardRequest"});
}

}  // namespace
