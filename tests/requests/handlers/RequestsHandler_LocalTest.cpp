/*
 * Checks how the local handler is prepared and how its profile handlers edit the shared document.
 * Prepare binds the caller's documents, the clock and the random stream to the handler, and
 * HandleRequest then runs a rule against them and answers through the callback before it returns.
 * Results are therefore read straight from the fixture's own documents. The rule frame reached
 * through HandlersUtils belongs to one prepared handler and is in place only during its run.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "rules/HandlersUtils.h"
#include "rules/profile/SharedProfile.h"

namespace {

using CoreGame::Requests::ResponsePtr;
using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RequestsHandler_Local;
using CoreGameImpl::Requests::Handlers::RuleContext;

// The game document starts empty while the shared one starts as a fresh profile, so a stray write
// to the game document shows up as a size above zero.
class LocalHandler : public ::testing::Test {
 protected:
  LocalHandler() : shared(PDataRules::FreshSharedDocument()) {}

  // Prepares again for each request, so requests in one test share the documents but not the rule
  // frame. The callback captures locals by reference, which works only because the answer arrives
  // before HandleRequest returns; the check on calls guards that.
  int32_t Run(const google::protobuf::Message& request) {
    handler.Prepare(base, shared, 1'700'000'000'999, true, 9);
    int calls = 0;
    int32_t code = -100;
    handler.HandleRequest(request, [&](int32_t c, ResponsePtr r) {
      ++calls;
      code = c;
      EXPECT_EQ(r, nullptr);
    });
    EXPECT_EQ(calls, 1) << "answers exactly once, before returning";
    return code;
  }

  RequestsHandler_Local handler;
  pdata::PDataGameBase base;
  pdata::PDataShared shared;
};

TEST_F(LocalHandler, PrepareSetsTheWorkingDocumentsAndTheRuleFrame) {
  RuleContext& context = handler.Prepare(base, shared, 1'700'000'000'999, true, 9);
  EXPECT_EQ(&handler.Context(), &context);
  // Comparing addresses shows that the handler works on the caller's objects and not on copies, so
  // both documents must outlive its use of them.
  EXPECT_EQ(&handler.WorkingBasePdata(), &base);
  EXPECT_EQ(&handler.WorkingBasePdataShared(), &shared);
  // The seconds are the milliseconds cut down, not rounded: 1'700'000'000'999 gives 1'700'000'000,
  // although the next second is only 1 ms away.
  EXPECT_EQ(context.UtcTime(), 1'700'000'000u);
  EXPECT_EQ(context.UtcTimeMs(), 1'700'000'000'999);
  EXPECT_TRUE(context.SendAnalyticsEvents());
  EXPECT_FALSE(context.NeedRefreshGameState());
  // The context is the request's, installed only while its handler runs.
  EXPECT_THROW(HandlersUtils::CurrentUtcTimeMs(), CoreGame::InvalidOperationException);
}

// A table whose one rule records what it reads of the rule frame.
class FrameProbe final : public RequestsHandler_Local {
 public:
  // Registering a type twice raises, so the base must be built in the form that leaves
  // OpenChestRequest free for the probe's own rule.
  FrameProbe() : RequestsHandler_Local(ProfileHandlersOnly{}) {
    RegisterHandler<tavrel::OpenChestRequest, tavrel::OpenChestResponse>(
        {"FrameProbe", "Draw"}, [this](const auto&, const auto& answer) {
          // Each run takes exactly one number from the stream, so the n-th entry in drawn is the
          // n-th draw since Prepare.
          drawn.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
          clock.push_back(HandlersUtils::CurrentUtcTimeMs());
          answer(200, nullptr);
        });
  }

  void Draw() {
    HandleRequest(tavrel::OpenChestRequest(), [](int32_t, ResponsePtr) {});
  }

  std::vector<int64_t> drawn;
  std::vector<int64_t> clock;
};

// A handler prepared with the same arguments must draw the same numbers whatever other handlers do
// in between. All the probes share the two documents, so only their contexts can keep them apart.
TEST(LocalHandlerContext, TwoPreparedRequestsRunByTurnsEachDrawFromTheirOwnStream) {
  pdata::PDataGameBase base;
  pdata::PDataShared shared;
  FrameProbe aloneA;
  aloneA.Prepare(base, shared, 1'700'000'000'000, true, 5);
  FrameProbe aloneB;
  aloneB.Prepare(base, shared, 1'700'000'000'250, true, 6);
  for (int i = 0; i < 3; ++i) {
    aloneA.Draw();
    aloneB.Draw();
  }
  // If both streams were equal, the comparisons below could not tell a draw taken from the wrong
  // one.
  ASSERT_NE(aloneA.drawn, aloneB.drawn);

  FrameProbe a;
  FrameProbe b;
  a.Prepare(base, shared, 1'700'000'000'000, true, 5);
  a.Draw();
  // Prepared after the first draw of a, to show that preparing one handler does not restart or
  // replace another's stream. The uneven order that follows (b twice in a row) still leaves three
  // draws for each.
  b.Prepare(base, shared, 1'700'000'000'250, true, 6);
  b.Draw();
  a.Draw();
  b.Draw();
  b.Draw();
  a.Draw();
  EXPECT_EQ(a.drawn, aloneA.drawn);
  EXPECT_EQ(b.drawn, aloneB.drawn);
  EXPECT_EQ(a.clock, std::vector<int64_t>(3, 1'700'000'000'000));
  EXPECT_EQ(b.clock, std::vector<int64_t>(3, 1'700'000'000'250));
}

TEST(LocalHandlerUnprepared, WorkingDocumentsBeforePrepareRaise) {
  RequestsHandler_Local handler;
  EXPECT_THROW(handler.WorkingBasePdata(), CoreGame::NullReferenceException);
  EXPECT_THROW(handler.WorkingBasePdataShared(), CoreGame::NullReferenceException);
}

// Any value is taken, an empty language or a rating of 0 included.
TEST_F(LocalHandler, ProfileHandlersSetTheirFieldAndAnswer200) {
  profiles::ChangeLanguageRequest lang;
  lang.set_lang("de");
  // Left at its default, the request carries an empty language, which must overwrite the "de" set
  // before it.
  profiles::ChangeLanguageRequest emptyLang;
  profiles::AgreeWithGDPRRequest agree;
  agree.set_agreement(true);
  profiles::SetRatingRequest rating;
  rating.set_rating(4);
  profiles::SetRatingRequest zeroRating;

  EXPECT_EQ(Run(lang), 200);
  EXPECT_EQ(shared.settings().languagedata().lang(), "de");
  EXPECT_EQ(Run(emptyLang), 200);
  EXPECT_EQ(shared.settings().languagedata().lang(), "");
  EXPECT_EQ(Run(agree), 200);
  EXPECT_TRUE(shared.settings().gdprdata().agreement());
  EXPECT_EQ(Run(rating), 200);
  EXPECT_EQ(shared.settings().sentratingtostore().sentratingtogoogle(), 4u);
  // Gives the neighbouring rating a value of its own, so that the next request would be caught if
  // it replaced the whole message instead of one field.
  shared.mutable_settings()->mutable_sentratingtostore()->set_sentratingtoapple(3);
  EXPECT_EQ(Run(zeroRating), 200);
  EXPECT_EQ(shared.settings().sentratingtostore().sentratingtogoogle(), 0u);
  EXPECT_EQ(shared.settings().sentratingtostore().sentratingtoapple(), 3u) << "untouched";
  EXPECT_EQ(shared.settings().languagedata().lastchangetime(), 0u) << "never stamped";
  // A message with no field set serializes to zero bytes, so this covers every field of the game
  // document at once.
  EXPECT_EQ(base.ByteSizeLong(), 0u) << "the game document is not touched";
}

// A new player's shared profile may come without its settings: each
// profile handler sets its field as the back end does, making the parts it
// lies in, and changes nothing else.
TEST_F(LocalHandler, AMissingProfilePartIsMadeForItsField) {
  profiles::AgreeWithGDPRRequest agree;
  agree.set_agreement(true);
  profiles::ChangeLanguageRequest lang;
  lang.set_lang("de");
  profiles::SetRatingRequest rating;
  rating.set_rating(5);
  struct Case {
    // The request is held by reference, so the request objects above must live as long as the list
    // of cases.
    const char* name;
    const google::protobuf::Message& request;
    std::function<void(pdata::Settings&)> field;  // what the request sets
  };
  const std::vector<Case> cases = {
      {"agreement", agree, [](pdata::Settings& s) { s.mutable_gdprdata()->set_agreement(true); }},
      {"language", lang, [](pdata::Settings& s) { s.mutable_languagedata()->set_lang("de"); }},
      {"rating", rating,
       [](pdata::Settings& s) { s.mutable_sentratingtostore()->set_sentratingtogoogle(5); }},
  };
  for (const Case& c : cases) {
    shared.clear_settings();
    // Copied after the settings are cleared, so the expected document differs from the starting
    // one by the case's field alone.
    pdata::PDataShared expected = shared;
    c.field(*expected.mutable_settings());
    EXPECT_EQ(Run(c.request), 200) << c.name;
    // Comparing the bytes also catches an extra empty sub-message, which reading single fields
    // would miss because its fields show the same defaults.
    EXPECT_EQ(shared.SerializeAsString(), expected.SerializeAsString()) << c.name;
  }
}

TEST_F(LocalHandler, ExternalPurchaseHasNoLocalHandler) {
  EXPECT_FALSE(handler.IsRegistered<tavrel::MakeExternalPurchaseRequest>());
  // The positive check shows that the table is filled, so the false above is not just the answer
  // of an empty one.
  EXPECT_TRUE(handler.IsRegistered<profiles::SetRatingRequest>());
}

}  // namespace
