/*
 * Checks how TavrelService sends its actions and keeps the player document up to date. An action
 * is queued on the worker, Frame sends it and Answer plays the server's reply. Load puts a first
 * document in place through GetProfile; later answers and pushed events carry diffs that are
 * applied, skipped or answered with a reload, depending on their version. Handlers and change
 * listeners share one journal, so its contents also show the order in which they ran.
 */
#include <gtest/gtest.h>

#include "net/requests/ResponseCode.h"
#include "net/tavrel/TavrelService.h"
#include "schemas/tavrel_rules/TavrelCall.h"
#include "tests/net/support/CallFixture.h"
#include "tests/net/support/DiffBuilder.h"

namespace {

using KelvraLib::ResponseCode;
using KelvraLib::Impl::ServiceAbstract;
using NetTest::Delta;
using NetTest::Diff;

// Calling a mutable_ accessor is enough to make a submessage present, even when it stays empty. So
// Document(1, 1) has a hand and Document(2, 0) has none, which is what the tests look at to see
// whether a change was applied.
pdata::PDataGameBase Document(int energy, int hand) {
  pdata::PDataGameBase document;
  document.mutable_version()->set_ver(static_cast<uint32_t>(energy));
  document.mutable_energy()->GetReflection();
  document.mutable_inventory();
  if (hand > 0)
    document.mutable_hand()->GetReflection();
  return document;
}

class TavrelServiceTest : public NetTest::CallFixture {
 protected:
  // Loads a document at `version` through a GetProfile answer.
  void Load(uint64_t version, const pdata::PDataGameBase& document) {
    // Uses the service's own loading path, so listeners run and the GetProfile count goes up by
    // one. Tests that compare the journal afterwards clear it first.
    tavrel.GetProfiles();
    Frame();
    tavrel::GetProfileResponse answer;
    auto& entry = (*answer.mutable_profiles())[tavrel::ProfileTypeGameBase];
    entry.set_version(version);
    entry.set_payload(document.SerializeAsString());
    Answer(200, answer.SerializeAsString());
  }
  // Writes lines such as "cook 200 answer", with "none" in place of "answer" when the pointer is
  // null.
  template <class Resp>
  KelvraLib::ITavrelService::Handler<Resp> Record(const char* name) {
    return [this, name](int32_t code, const Resp* answer) {
      journal.push_back(std::string(name) + " " + std::to_string(code) +
                        (answer ? " answer" : " none"));
    };
  }
  // Counts the loads made by Load as well, so after one Load a result of 2 means exactly one
  // reload.
  int GetProfileCalls() const {
    int n = 0;
    for (const auto& c : factory.socketContainers)
      n += c.Method == "/tavrel/GetProfile" ? 1 : 0;
    return n;
  }

  KelvraLib::Impl::TavrelService tavrel{&socket, &worker, &session, 1};
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
  std::vector<bool> loads;

  void SetUp() override {
    tavrel.OnPDataGameBaseChanged().AddListener(
        storage, [this](const pdata::PDataGameBase&, const pdata::PDataGameBase* diff) {
          // The listener gets a null diff when a whole profile was loaded, which is how the two
          // kinds of change are told apart.
          journal.push_back(diff ? "changed by diff" : "changed by load");
        });
    tavrel.OnPDataLoaded().AddListener(storage, [this](bool loaded) { loads.push_back(loaded); });
  }
};

// Both stubs accept a prediction time, but the header goes out with StartCooking and not with
// OpenCookingSlot.
TEST_F(TavrelServiceTest, ActionSendsTheCallerMessageWithItsPredictionTime) {
  tavrel::StartCookingRequest request;
  tavrel.StartCooking(request, Record<tavrel::StartCookingResponse>("cook"), 1600000123456);
  tavrel::OpenCookingSlotRequest slot;
  tavrel.OpenCookingSlot(slot, Record<tavrel::OpenCookingSlotResponse>("slot"), 1600000123456);
  Frame();
  ASSERT_EQ(factory.socketContainers.size(), 2u);
  EXPECT_EQ(factory.socketContainers[0].Method, "/tavrel/StartCooking");
  EXPECT_EQ(factory.carriers[0]->headers.at("X-Client-Time"), "1600000123456");
  Answer(200, tavrel::StartCookingResponse().SerializeAsString());
  Frame();
  EXPECT_EQ(factory.socketContainers[1].Method, "/tavrel/OpenCookingSlot");
  EXPECT_EQ(factory.carriers[1]->headers.count("X-Client-Time"), 0u);
}

TEST_F(TavrelServiceTest, SecondCallOfAnActionIsRefusedWhileTheFirstRuns) {
  tavrel::StartCookingRequest request;
  tavrel.StartCooking(request, Record<tavrel::StartCookingResponse>("first"), 1);
  tavrel.StartCooking(request, Record<tavrel::StartCookingResponse>("second"), 1);
  // The refusal arrives inside the second call, before a frame has run. The first call keeps its
  // place and is answered normally below.
  EXPECT_EQ(journal, std::vector<std::string>{"second -3 none"});
  EXPECT_EQ(logs.EventsOf("Kelvra.TavrelService").at(0).Msg(), "start cooking is already running");
  Frame();
  Answer(200, tavrel::StartCookingResponse().SerializeAsString());
  EXPECT_EQ(journal.back(), "first 200 answer");
  EXPECT_EQ(worker.Count(), 0u);
}

TEST_F(TavrelServiceTest, DeltaAnswerCopiesListedFieldsBeforeTheCallback) {
  pdata::PDataGameBase held = Document(1, 1);
  held.mutable_stats();
  Load(41, held);
  journal.clear();
  pdata::PDataGameBase delta = Delta(pdata::PDataGameBase(), {4, 13});
  delta.mutable_inventory()->GetReflection();
  delta.mutable_inventory();
  // Field 13 is listed but unset in the diff: the held Hand goes.
  tavrel::LevelUpResponse answer;
  // 42 directly follows the held 41, so the delta can be applied; a larger step would cause a
  // reload.
  answer.set_pdatadiff(Diff(2, 42, delta).SerializeAsString());
  tavrel.LevelUp(tavrel::LevelUpRequest(), Record<tavrel::LevelUpResponse>("level up"), 5);
  Frame();
  Answer(200, answer.SerializeAsString());
  // Listeners run first, so the caller's handler already sees the updated document.
  EXPECT_EQ(journal, (std::vector<std::string>{"changed by diff", "level up 200 answer"}));
  EXPECT_EQ(tavrel.HeldVersion(), 42u);
  ASSERT_NE(tavrel.PDataGameBase(), nullptr);
  EXPECT_FALSE(tavrel.PDataGameBase()->has_hand());
  // Stats is not in the list of changed fields, so the held value survives.
  EXPECT_TRUE(tavrel.PDataGameBase()->has_stats());
  // The list of changed fields steers the merge and must not end up in the held document.
  EXPECT_FALSE(tavrel.PDataGameBase()->has_changedfields());
}

TEST_F(TavrelServiceTest, GapLeavesTheDocumentAndReloadsOnce) {
  Load(41, Document(1, 1));
  journal.clear();
  tavrel::StartCookingResponse answer;
  // 43 skips 42, so a change was missed and merging would build on a stale document. The delta
  // lists field 13, which would remove the hand; the hand still being there proves that nothing
  // was merged.
  answer.set_pdatadiff(Diff(2, 43, Delta(pdata::PDataGameBase(), {13})).SerializeAsString());
  tavrel.StartCooking(tavrel::StartCookingRequest(), Record<tavrel::StartCookingResponse>("cook"),
                      1);
  Frame();
  Answer(200, answer.SerializeAsString());
  // The action itself succeeded, so its handler still gets 200; the version gap concerns the
  // document alone.
  EXPECT_EQ(journal, std::vector<std::string>{"cook 200 answer"});
  EXPECT_EQ(tavrel.HeldVersion(), 41u);
  EXPECT_TRUE(tavrel.PDataGameBase()->has_hand());
  EXPECT_EQ(GetProfileCalls(), 2);
}

TEST_F(TavrelServiceTest, WholeDocumentAnswerAnyVersionPushOnlyTheNext) {
  Load(41, Document(1, 1));
  tavrel::StartCookingResponse answer;
  // A whole document in an answer needs no base, so it replaces the held one even though the
  // version falls from 41 to 7.
  answer.set_pdatadiff(Diff(2, 7, Document(2, 0)).SerializeAsString());
  tavrel.StartCooking(tavrel::StartCookingRequest(), Record<tavrel::StartCookingResponse>("cook"),
                      1);
  Frame();
  Answer(200, answer.SerializeAsString());
  EXPECT_EQ(tavrel.HeldVersion(), 7u);
  EXPECT_FALSE(tavrel.PDataGameBase()->has_hand());

  events::Event push;
  push.set_type(events::ETGLPDataDiff);
  // A pushed whole document gets no such freedom: 20 is not the successor of 7, so it is dropped
  // and a reload is requested.
  push.set_payload(Diff(2, 20, Document(3, 1)).SerializeAsString());
  tavrel.Notify(push);
  EXPECT_EQ(tavrel.HeldVersion(), 7u);
  EXPECT_EQ(GetProfileCalls(), 2);
  // 8 follows 7, so this push is applied even though the reload has not been answered. Field 13 is
  // listed and set, which brings the hand back.
  push.set_payload(Diff(2, 8, Delta(Document(3, 1), {13})).SerializeAsString());
  tavrel.Notify(push);
  EXPECT_EQ(tavrel.HeldVersion(), 8u);
  EXPECT_TRUE(tavrel.PDataGameBase()->has_hand());
}

// One message carries an unknown key 5 beside the game document. The unknown key is logged by
// number and must not stop the known one from moving the version from 1 to 2.
TEST_F(TavrelServiceTest, OtherKeysAreNamedAndSkipped) {
  Load(1, Document(1, 0));
  events::PDataDiff diff = Diff(2, 2, Delta(Document(1, 1), {13}));
  (*diff.mutable_diffs())[5].set_version(9);
  tavrel.ApplyPDataDiff(diff.SerializeAsString(), false);
  EXPECT_EQ(tavrel.HeldVersion(), 2u);
  EXPECT_EQ(logs.EventsOf("Kelvra.TavrelService").back().Msg(), "unsupported pdata type 5");
}

// The reply is a 200, yet it holds a different profile type. Listeners are told false and the
// document stays null, and a later load must still succeed.
TEST_F(TavrelServiceTest, ALoadWithoutTheGameBaseDocumentIsAFailure) {
  tavrel.GetProfiles();
  Frame();
  tavrel::GetProfileResponse answer;
  (*answer.mutable_profiles())[tavrel::ProfileTypeKelvraInternal].set_version(3);
  Answer(200, answer.SerializeAsString());
  EXPECT_EQ(loads, std::vector<bool>{false});
  EXPECT_EQ(tavrel.PDataGameBase(), nullptr);
  Load(3, Document(1, 0));
  EXPECT_EQ(loads, (std::vector<bool>{false, true}));
  EXPECT_EQ(tavrel.HeldVersion(), 3u);
}

TEST_F(TavrelServiceTest, MalformedBytesAreLoggedAndDroppedNeverThrown) {
  tavrel.StartCooking(tavrel::StartCookingRequest(), Record<tavrel::StartCookingResponse>("cook"),
                      1);
  Frame();
  Answer(200, std::string("\xff\xff\xff\xff", 4));
  // The transport reported 200, but the handler gets the service's own malformed code and a null
  // answer, so it cannot mistake the reply for a success.
  EXPECT_EQ(journal, std::vector<std::string>{
                         "cook " + std::to_string(ServiceAbstract::MALFORMED_RESPONSE) + " none"});
  EXPECT_EQ(logs.EventsOf("Kelvra.ServiceAbstract").at(0).Msg(), "failed to parse answer");
  // The slot is free again.
  tavrel.StartCooking(tavrel::StartCookingRequest(), Record<tavrel::StartCookingResponse>("again"),
                      1);
  EXPECT_EQ(worker.Count(), 1u);

  events::Event push;
  push.set_type(events::ETGLPDataDiff);
  push.set_payload("\x0a\xff\xff");
  // A push has no handler to report to, so the log entry is the sole trace of the dropped diff.
  EXPECT_NO_THROW(tavrel.Notify(push));
  EXPECT_EQ(logs.EventsOf("Kelvra.TavrelService").back().Msg(), "pdata diff does not parse");
}

// A delta holds just the changed fields, so without a document there is nothing to merge it into.
// The service asks for the whole profile instead and the document stays null until that is
// answered.
TEST_F(TavrelServiceTest, DeltaBeforeTheFirstLoadReloadsInstead) {
  tavrel.ApplyPDataDiff(Diff(2, 1, Delta(Document(1, 1), {13})).SerializeAsString(), true);
  EXPECT_EQ(tavrel.PDataGameBase(), nullptr);
  EXPECT_EQ(GetProfileCalls(), 1);
}

TEST_F(TavrelServiceTest, CallbackMayStartTheSameActionAgain) {
  int calls = 0;
  // Held in a std::function so that the lambda can refer to itself by name; the counter ends the
  // chain after one restart.
  std::function<void(int32_t, const tavrel::StartCookingResponse*)> again =
      [&](int32_t, const tavrel::StartCookingResponse*) {
        if (++calls == 1)
          tavrel.StartCooking(tavrel::StartCookingRequest(), again, 1);
      };
  tavrel.StartCooking(tavrel::StartCookingRequest(), again, 1);
  Frame();
  Answer(200, tavrel::StartCookingResponse().SerializeAsString());
  // The action's slot must be freed before its handler runs. If it were still taken, the nested
  // call would be refused and the worker would be left with 0 calls instead of 1.
  EXPECT_EQ(worker.Count(), 1u);
}

TEST_F(TavrelServiceTest, RoutesAttemptsAndGroupAborts) {
  tavrel.RefreshCompetitionTasks(tavrel::RefreshCompetitionTasksRequest(),
                                 Record<tavrel::RefreshCompetitionTasksResponse>("refresh"));
  tavrel.MakeInGamePurchase(tavrel::MakeInGamePurchaseRequest(),
                            Record<tavrel::MakeInGamePurchaseResponse>("buy"), 1);
  Frame();
  EXPECT_EQ(factory.socketContainers[0].Method, "/groups/RefreshCompetitionTasks");
  // An empty body parses as an empty message, so the handler gets an answer rather than none.
  Answer(200);
  Frame();
  Answer(500);  // sent once: the first 500 is delivered
  EXPECT_EQ(journal, (std::vector<std::string>{"refresh 200 answer", "buy 500 none"}));
  // A failing group-1 call aborts the queued ones of the group.
  service.Call("/profiles/GetProfile");
  // SkipTask waits behind the profile call. When that one fails with 400, the queued call is ended
  // with -4 without a server reply of its own.
  tavrel.SkipTask(tavrel::SkipTaskRequest(), Record<tavrel::SkipTaskResponse>("skip"), 1);
  Frame();
  Answer(400);
  EXPECT_EQ(journal.back(), "skip -4 none");
  // The abort must also free the action's slot, or this call would be refused with -3 and not be
  // queued.
  tavrel.SkipTask(tavrel::SkipTaskRequest(), Record<tavrel::SkipTaskResponse>("skip again"), 1);
  EXPECT_EQ(worker.Count(), 1u);
}

// Each stub against its row of the call table: the route it sends, whether
// the prediction time goes out, and how many attempts a failing call gets
// before its failure is delivered. The stubs are exactly the table's
// predicted and sender-only calls.
TEST_F(TavrelServiceTest, EveryStubSendsWhatItsRowOfTheCallTableSays) {
  std::size_t stubs = 0;
  const auto check = [&](const TavrelRules::TavrelCall& row, const auto& send) {
    SCOPED_TRACE(std::string(row.Name));
    ++stubs;
    journal.clear();
    const std::size_t sentBefore = factory.socketContainers.size();
    send();
    Frame();
    ASSERT_EQ(factory.socketContainers.size(), sentBefore + 1);
    EXPECT_EQ(factory.socketContainers.back().Method, row.Route);
    EXPECT_EQ(factory.carriers.back()->headers.count("X-Client-Time"), row.HasClientTime ? 1u : 0u);
    uint32_t attempts = 0;
    // RepeatAttempts counts the first send too: with 1 the first 500 is delivered. The bound
    // allows one answer more than the row permits, so a call that repeats too often ends with a
    // count that is too high instead of looping on.
    while (journal.empty() && attempts <= row.RepeatAttempts) {
      Answer(500);
      // A fatal failure inside Answer returns from Answer alone, so it has to be looked for here
      // and again after each check in the macro.
      if (HasFatalFailure())
        return;
      ++attempts;
      // Moves the clock by the row's delay so that the repeat is due in the next frame.
      clock.AdvanceMs(row.RepeatDelayMs);
      Frame();
    }
    EXPECT_EQ(attempts, row.RepeatAttempts);
    EXPECT_EQ(journal, std::vector<std::string>{"stub 500 none"});
  };
// The name serves three ways: as text to find the row, as the method to call, and as the stem of
// the types, so StartCooking gives StartCookingRequest and StartCookingResponse.
#define TAVREL_STUB_CHECK(Name, Route, Warning, Attempts, TimeoutMs, ClientTime)                 \
  check(*TavrelRules::FindTavrelCall(#Name), [this] {                                            \
    tavrel.Name(tavrel::Name##Request(), Record<tavrel::Name##Response>("stub"), 1600000123456); \
  });                                                                                            \
  if (HasFatalFailure())                                                                         \
    return;
  KELVRA_TAVREL_ACTIONS(TAVREL_STUB_CHECK)
#undef TAVREL_STUB_CHECK
  std::size_t rows = 0;
  // Counting the rows from the table's side catches a predicted or sender-only call that has no
  // stub, which the checks above would not notice.
  for (const TavrelRules::TavrelCall& row : TavrelRules::cTavrelCalls)
    rows += row.Use == TavrelRules::eTavrelCallUse::Predicted ||
                    row.Use == TavrelRules::eTavrelCallUse::SenderOnly
                ? 1
                : 0;
  EXPECT_EQ(stubs, rows);
}

}  // namespace
