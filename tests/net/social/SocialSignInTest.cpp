/*
 * Follows social sign-in from the Google Play provider to the linked account. SocialService first
 * asks the auth service who owns a social account, then links it, logs in to the other account or
 * gives up, depending on the owner, the returned code and the caller's decision. The provider
 * supplies the credentials, and the registration joins both into a sign-out, a wait, a sign-in and
 * a link. The tests advance these chains one call at a time with Frame() and Answer(), and record
 * callbacks in a journal whose order is checked.
 */
#include <gtest/gtest.h>

#include "auth/auth.pb.h"
#include "profiles/profiles.pb.h"

#include "net/profiles/ProfileService.h"
#include "net/session/AuthService.h"
#include "net/social/GooglePlayGamesSocialProvider.h"
#include "net/social/GooglePlayGamesSocialRegistration.h"
#include "net/social/SocialService.h"
#include "net/social/SocialType.h"
#include "tests/net/support/CallFixture.h"
#include "tests/net/support/FakeGameServicesSignIn.h"

namespace {

using KelvraLib::ForceLinkResult;
using KelvraLib::Impl::SocialData;

const std::string kOtherUser = "00000000-0000-4000-8000-000000000099";

class SocialSignInTest : public NetTest::CallFixture {
 protected:
  // Both services must be set before Link() is used: the look-up and the link go through auth, and
  // the settings of another owner are read through profiles.
  SocialSignInTest() {
    social.SetAuth(&auth);
    social.SetProfiles(&profiles);
  }

  // Starts a link whose callbacks write to the journal. The decision is captured by value because
  // it is asked for only after two answers, long after this function has returned.
  void Link(ForceLinkResult decision) {
    social.Link(
        "google", "social-token-secret", "g-1001",
        [this, decision](const profiles::GetUsersSettingsResponse&) {
          journal.push_back("decision asked");
          return decision;
        },
        [this](bool ok) { journal.push_back(ok ? "linked" : "not linked"); });
  }
  // The route of the call in flight, posted by this frame.
  std::string Posted() {
    // Runs a frame itself, so calling it twice moves the test on twice. It looks through carriers
    // of both transports, as auth calls go over HTTP and the settings request over the socket.
    Frame();
    for (const auto& carrier : factory.carriers)
      if (carrier->running)
        return carrier->method;
    return "nothing";
  }
  static std::string SocialInfo(const std::string& userId) {
    auth::GetSocialInfoResponse answer;
    answer.set_userid(userId);
    return answer.SerializeAsString();
  }
  std::string LastHttpBody() const {
    // Needs at least one HTTP call to have been made, since back() on an empty container is
    // undefined. A request without a body yields an empty string.
    return factory.httpContainers.back().RequestData.value_or("");
  }

  KelvraLib::Impl::AuthService auth{&socket, &worker, &session, 0};
  KelvraLib::Impl::ProfileService profiles{&socket, &worker, &session, 1};
  // Declared after auth and profiles, so it is destroyed before them; it was given pointers to
  // both.
  KelvraLib::Impl::SocialService social{&socket, &worker, &session, 0};
  std::vector<std::string> journal;
};

TEST_F(SocialSignInTest, TheTextOfASocialType) {
  using KelvraLib::Impl::SocialType;
  using KelvraLib::Impl::SocialTypesConsts;
  EXPECT_EQ(SocialTypesConsts::ToSocialTypeString(SocialType::Google), "google");
  EXPECT_EQ(SocialTypesConsts::ToSocialTypeString(SocialType::GameCenter), "gamecenter");
}

TEST_F(SocialSignInTest, ASocialAccountOfThisAccountIsLinkedAlready) {
  Link(ForceLinkResult::LinkToThisAccount);
  EXPECT_EQ(Posted(), "/auth/GetSocialInfo");
  auth::GetSocialInfoRequest sent;
  ASSERT_TRUE(sent.ParseFromString(LastHttpBody()));
  EXPECT_EQ(sent.socialtype(), "google");
  Answer(200, SocialInfo(session.userId));
  // The owner is the current user, so the link succeeds without asking for a decision and without
  // a further call.
  EXPECT_EQ(journal, std::vector<std::string>{"linked"});
  EXPECT_EQ(worker.Count(), 0u);
  EXPECT_EQ(logs.EventsOf("Kelvra.SocialService").back().Msg(),
            "current user id " + session.userId + " another userid " + session.userId);
  for (const auto& event : logs.Events())
    EXPECT_EQ(event.message.find("social-token-secret"), std::string::npos) << event.message;
}

TEST_F(SocialSignInTest, AnAccountOwnedElsewhereIsSettledByTheDecision) {
  struct Case {
    ForceLinkResult decision;
    std::string next;  // the call that follows the settings, or "nothing"
    std::string outcome;
  };
  // LinkToThisAccount and LinkOrLoadAccount take the same route and differ only in the force flag
  // checked below. The value 9 belongs to no named decision and must end like a cancel. It stays
  // last because the log check after the loop reads the newest event.
  const Case cases[] = {
      {ForceLinkResult::LinkToThisAccount, "/auth/LinkSocial", "linked"},
      {ForceLinkResult::LinkOrLoadAccount, "/auth/LinkSocial", "linked"},
      {ForceLinkResult::LoginToOtherAccount, "/auth/authenticate", "linked"},
      {ForceLinkResult::Cancel, "nothing", "not linked"},
      {static_cast<ForceLinkResult>(9), "nothing", "not linked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.decision));
    // The rows share one fixture, so the journal has to start empty for front() and back() to
    // refer to this row.
    journal.clear();
    Link(c.decision);
    ASSERT_EQ(Posted(), "/auth/GetSocialInfo");
    Answer(200, SocialInfo(kOtherUser));
    ASSERT_EQ(Posted(), "/profiles/GetUsersSettings");
    profiles::GetUsersSettingsRequest asked;
    ASSERT_TRUE(asked.ParseFromString(factory.socketContainers.back().RequestData));
    EXPECT_EQ(asked.users(0).userid(), kOtherUser);
    Answer(200, profiles::GetUsersSettingsResponse().SerializeAsString());
    EXPECT_EQ(journal.front(), "decision asked");
    const std::string next = Posted();
    EXPECT_EQ(next, c.next);
    if (next == "/auth/LinkSocial") {
      auth::LinkSocialRequest sent;
      ASSERT_TRUE(sent.ParseFromString(LastHttpBody()));
      // Only LinkToThisAccount forces the link; LinkOrLoadAccount sends the flag as false.
      EXPECT_EQ(sent.forcelink(), c.decision == ForceLinkResult::LinkToThisAccount);
      EXPECT_EQ(sent.socialtoken(), "social-token-secret");
      Answer(200, auth::LinkSocialResponse().SerializeAsString());
    } else if (next == "/auth/authenticate") {
      auth::AuthRequest sent;
      ASSERT_TRUE(sent.ParseFromString(LastHttpBody()));
      // Logging in to the other account identifies the player by the social credentials alone, so
      // the request must not carry the device.
      EXPECT_FALSE(sent.has_device());
      EXPECT_EQ(sent.social().socialtoken(), "social-token-secret");
      auth::AuthResponse answer;
      answer.set_userid(kOtherUser);
      Answer(200, answer.SerializeAsString());
    }
    EXPECT_EQ(journal.back(), c.outcome);
    // Each outcome, a cancel included, has to leave the service idle, or the next row's Link()
    // would be refused.
    EXPECT_FALSE(social.IsBusy());
  }
  EXPECT_EQ(logs.EventsOf("Kelvra.SocialService").back().Msg(), "invalid force link result");
}

TEST_F(SocialSignInTest, AnUnownedSocialAccountIsLinkedAndAFailedLinkReportsFalse) {
  Link(ForceLinkResult::Cancel);
  Posted();
  // A 601 from the look-up leads straight to an unforced link. The decision is not asked for, as
  // the journal holds nothing but "not linked" afterwards.
  Answer(601);
  ASSERT_EQ(Posted(), "/auth/LinkSocial");
  auth::LinkSocialRequest sent;
  ASSERT_TRUE(sent.ParseFromString(LastHttpBody()));
  EXPECT_FALSE(sent.forcelink());
  Answer(400);
  EXPECT_EQ(journal, std::vector<std::string>{"not linked"});
  EXPECT_EQ(logs.EventsOf("Kelvra.SocialService").back().Msg(), "on social link result");

  // Any other look-up code ends the link with the code logged.
  Link(ForceLinkResult::Cancel);
  Posted();
  Answer(404);
  EXPECT_EQ(journal.back(), "not linked");
  const auto event = logs.EventsOf("Kelvra.SocialService").back();
  EXPECT_EQ(event.Msg(), "failed to get social info");
  EXPECT_EQ(event.fields.Find("code")->AsInt(), 404);
}

TEST_F(SocialSignInTest, OneLinkOrUnlinkAtATimeAndAFailedUnlinkFreesTheService) {
  Link(ForceLinkResult::Cancel);
  // Link and unlink exclude each other: while the first link is pending, both this unlink and the
  // second link report false at once, and each logs its own warning.
  social.Unlink("google", [this](bool ok) { journal.push_back(ok ? "unlinked" : "refused"); });
  Link(ForceLinkResult::Cancel);
  EXPECT_EQ(journal, (std::vector<std::string>{"refused", "not linked"}));
  auto messages = logs.EventsOf("Kelvra.SocialService");
  EXPECT_EQ(messages.at(0).Msg(), "unlink is already running");
  EXPECT_EQ(messages.at(1).Msg(), "link is already running");
  Posted();
  // A link started from the finished link's own callback is refused.
  journal.clear();
  Answer(200, SocialInfo(session.userId));
  EXPECT_EQ(journal, std::vector<std::string>{"linked"});

  social.Unlink("google", [this](bool ok) {
    journal.push_back(ok ? "unlinked" : "unlink failed");
    // The service is still busy while the unlink's callback runs, so a link started from inside it
    // is refused. Once the callback has returned, the next Link() is accepted and posts its
    // look-up.
    social.Link("google", "t", "u", nullptr,
                [this](bool ok2) { journal.push_back(ok2 ? "inner linked" : "inner refused"); });
  });
  ASSERT_EQ(Posted(), "/auth/UnlinkSocial");
  Answer(400);
  EXPECT_EQ(journal, (std::vector<std::string>{"linked", "unlink failed", "inner refused"}));
  EXPECT_EQ(logs.EventsOf("Kelvra.SocialService").back().Msg(), "link is already running");
  Link(ForceLinkResult::Cancel);
  EXPECT_EQ(Posted(), "/auth/GetSocialInfo");
}

class SocialProviderTest : public NetTest::CallFixture {
 protected:
  // Must be declared before the provider, which receives it in its constructor.
  NetTest::FakeGameServicesSignIn signIn;
  KelvraLib::Impl::GooglePlayGamesSocialProvider provider{signIn};
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;

  void Ask(const std::string& name) {
    provider.InitSocialData([this, name](std::optional<SocialData> data) {
      journal.push_back(name + (data ? " " + data->SocialType() + " " + data->SocialToken() + " " +
                                           data->SocialUserId()
                                     : " none"));
    });
  }
};

TEST_F(SocialProviderTest, OneSignInAtATimeAndTheCredentialsOfTheLocalUser) {
  EXPECT_EQ(signIn.journal, (std::vector<std::string>{"Initialize(IdToken)", "EnableDebugLog"}));
  provider.OnAuthenticateEvent().AddListener(
      storage, [this](bool ok, const std::string& message, int64_t elapsed) {
        journal.push_back("event " + std::to_string(ok) + " " + message + " " +
                          std::to_string(elapsed));
      });
  Ask("first");
  // Joins no queue: a sign-in is already pending, so no other is started, and this callback does
  // not appear in the journal checked below.
  Ask("second");
  EXPECT_EQ(signIn.pending.size(), 1u);
  clock.AdvanceMs(250);
  signIn.Answer(true, "ok");
  // The requester is served before the event is raised. The 250 is the time in milliseconds that
  // the clock moved between the request and the answer.
  EXPECT_EQ(journal, (std::vector<std::string>{"first google google-id-token-secret g-1001",
                                               "event 1 ok 250"}));

  // A refused sign-in answers none; a reset drops a pending callback uncalled.
  Ask("third");
  signIn.Answer(false, "canceled");
  EXPECT_EQ(journal.at(2), "third none");
  Ask("fourth");
  provider.Reset();
  Ask("fifth");
  signIn.Answer(true, "late");
  signIn.Answer(true, "ok");
  // The first answer after the reset serves the request that waits then.
  EXPECT_EQ(
      std::count(journal.begin(), journal.end(), "fourth google google-id-token-secret g-1001"), 0);
  EXPECT_EQ(
      std::count(journal.begin(), journal.end(), "fifth google google-id-token-secret g-1001"), 1);
  // The clock has not moved since the fifth request, so the elapsed time is 0.
  EXPECT_EQ(journal.back(), "event 1 ok 0");
}

TEST_F(SocialProviderTest, RegistrationSignsOutWaitsFiveSecondsThenSignsInAndLinks) {
  KelvraLib::Impl::AuthService auth{&socket, &worker, &session, 0};
  KelvraLib::Impl::SocialService social{&socket, &worker, &session, 0};
  // No profile service is set, which is enough here because the 601 path links without reading
  // another owner's settings.
  social.SetAuth(&auth);
  KelvraLib::Impl::GooglePlayGamesSocialRegistration registration(&social, &provider, &signIn);

  EXPECT_FALSE(registration.CompleteRegistration());  // signed out: nothing to do
  // Signed in but without an ID token is the state that makes the registration sign out and start
  // over.
  signIn.authenticated = true;
  signIn.idToken.clear();
  signIn.journal.clear();
  EXPECT_FALSE(registration.CompleteRegistration());
  EXPECT_EQ(signIn.journal, std::vector<std::string>{"SignOut"});
  EXPECT_TRUE(registration.IsAuthenticationInProgress());
  // At 4999 ms no sign-in has been requested; one more millisecond completes the 5000 and the next
  // CompleteRegistration() requests it. The method is polled and keeps returning false until the
  // link is done.
  clock.AdvanceMs(4999);
  EXPECT_FALSE(registration.CompleteRegistration());
  EXPECT_TRUE(signIn.pending.empty());
  clock.AdvanceMs(1);
  EXPECT_FALSE(registration.CompleteRegistration());
  ASSERT_EQ(signIn.pending.size(), 1u);

  // The token has to be there before the sign-in is answered, because the link that follows uses
  // it.
  signIn.idToken = "google-id-token-secret";
  signIn.Answer(true, "ok");
  Frame();
  EXPECT_EQ(factory.httpContainers.back().Method, "/auth/GetSocialInfo");
  Answer(601);
  Frame();
  EXPECT_EQ(factory.httpContainers.back().Method, "/auth/LinkSocial");
  Answer(200, auth::LinkSocialResponse().SerializeAsString());
  EXPECT_TRUE(registration.IsAuthenticated());
  EXPECT_EQ(app.storage.values.at("MSAuthSocialType"), "google");
  EXPECT_TRUE(registration.CompleteRegistration());
}

TEST_F(SocialProviderTest, RegistrationIsDoneWhenASocialTypeIsStoredOrATokenIsAtHand) {
  // The social service can be null because neither case gets as far as linking.
  KelvraLib::Impl::GooglePlayGamesSocialRegistration registration(nullptr, &provider, &signIn);
  signIn.authenticated = true;
  EXPECT_TRUE(registration.CompleteRegistration());  // the ID token
  // With the token gone, the second result rests on the stored social type alone.
  signIn.idToken.clear();
  app.storage.values["MSAuthSocialType"] = "google";
  EXPECT_TRUE(registration.CompleteRegistration());
  EXPECT_EQ(std::count(signIn.journal.begin(), signIn.journal.end(), "SignOut"), 0);
}

}  // namespace
