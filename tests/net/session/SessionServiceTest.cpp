#include <gtest/gtest.h>

#include "auth/auth.pb.h"

#include "net/requests/RequestsWorker.h"
#include "net/services/ServiceGroup.h"
#include "net/session/AuthService.h"
#include "net/session/PrefsKeys.h"
#include "net/session/SessionService.h"
#include "tests/net/support/FakeCarriers.h"
#include "tests/net/support/FakeSocialProvider.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/net/support/RecordingService.h"

namespace {

using KelvraLib::Impl::AuthService;
using KelvraLib::Impl::SessionService;
using KelvraLib::Impl::SocialData;
using NetTest::HttpAnswer;
using NetTest::HttpRecord;

const char* kStoredDevice = "device-token-stored-0000000";
const char* kStoredSession = "session-token-stored-000000";

// Sign-in over HTTP to the loopback back end, through the real worker, calls
// and carriers.
class SessionServiceTest : public NetTest::LoopbackFixture {
 protected:
  SessionServiceTest() { backEnd->EnableAuth(); }

  void Make() {
    session_ = std::make_unique<SessionService>();
    auth_ = std::make_unique<AuthService>(&socket, &worker, session_.get(),
                                          KelvraLib::ServiceGroup::Default);
    session_->SetAuth(*auth_);
    session_->SetConfig(metadata);
    session_->OnSessionInfoResult().AddListener(storage, [this](bool ok, int32_t code) {
      journal.push_back(std::string("result ") + (ok ? "true " : "false ") + std::to_string(code));
    });
    session_->OnSessionRegisterEvent().AddListener(
        storage, [this](const auth::RegisterResponse& r) {
          journal.push_back("registered tier " + std::to_string(r.graphictierid()));
        });
  }
  void Store(std::string_view key, std::string value) {
    app.storage.values[std::string(key)] = std::move(value);
  }
  void StoreSignedIn(std::string socialType = "", std::string socialUserId = "") {
    Store(KelvraLib::PrefsKeys::KeyDeviceToken, kStoredDevice);
    Store(KelvraLib::PrefsKeys::KeySessionToken, kStoredSession);
    Store(KelvraLib::PrefsKeys::KeyUserId, "00000000-0000-4000-8000-000000000042");
    Store(KelvraLib::PrefsKeys::KeySocialType, std::move(socialType));
    Store(KelvraLib::PrefsKeys::KeySocialUserId, std::move(socialUserId));
  }
  bool Results(size_t count) {
    return Pump([&] { return ResultCount() >= count; }, [&] { worker.Update(); });
  }
  size_t ResultCount() const {
    size_t n = 0;
    for (auto& line : journal)
      n += line.starts_with("result") ? 1u : 0u;
    return n;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (auto& r : backEnd->HttpRequests())
      out.push_back(r.path);
    return out;
  }

  NetTest::FakeWebSocket socket;
  KelvraLib::Impl::RequestsWorker worker{100};
  CoreGame::WeakEventArgs2<int32_t, const config::GetMetadataResponse*> metadata;
  std::unique_ptr<SessionService> session_;
  std::unique_ptr<AuthService> auth_;
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
  NetTest::FakeSocialProvider provider;
};

TEST_F(SessionServiceTest, FirstRunRegistersWithoutSocialEntry) {
  Make();
  session_->InitSession(nullptr, false);
  ASSERT_TRUE(Results(1));
  EXPECT_EQ(journal, (std::vector<std::string>{"registered tier 2", "result true 200"}));
  const auto calls = backEnd->HttpRequests();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "POST");
  EXPECT_EQ(calls[0].path, "/auth/register");
  EXPECT_FALSE(calls[0].HasHeader("Authorization"));
  EXPECT_EQ(calls[0].Header("Content-Type"), "application/proto");
  EXPECT_EQ(calls[0].Header("X-Timeout"), "15000");
  auth::RegisterRequest sent;
  ASSERT_TRUE(sent.ParseFromString(calls[0].body));
  EXPECT_EQ(sent.deviceid(), "device-0001-abcdef");
  EXPECT_EQ(sent.region(), "US");
  EXPECT_EQ(sent.deviceinfo().deviceinfo().at("device_model"), "TestPhone");
  EXPECT_EQ(sent.idfa().id(), "ad-id-12345");
  EXPECT_FALSE(sent.has_social());
  // The five keys, in order, with empty social values.
  using KelvraLib::PrefsKeys;
  ASSERT_EQ(app.storage.writes.size(), 5u);
  EXPECT_EQ(app.storage.writes[0].first, PrefsKeys::KeyDeviceToken);
  EXPECT_EQ(app.storage.writes[1].first, PrefsKeys::KeySessionToken);
  EXPECT_EQ(app.storage.writes[2].first, PrefsKeys::KeyUserId);
  EXPECT_EQ(app.storage.writes[3],
            (std::pair<std::string, std::string>{std::string(PrefsKeys::KeySocialType), ""}));
  EXPECT_EQ(app.storage.writes[4],
            (std::pair<std::string, std::string>{std::string(PrefsKeys::KeySocialUserId), ""}));
  EXPECT_EQ(session_->SessionToken(), app.storage.writes[1].second);
  EXPECT_EQ(session_->SessionToken().rfind("session-token-1", 0), 0u);
}

TEST_F(SessionServiceTest, RegistrationGoesOnWithoutAdvertisingId) {
  app.deviceIds.id.reset();
  Make();
  session_->InitSession(nullptr, false);
  ASSERT_TRUE(Results(1));
  auth::RegisterRequest sent;
  ASSERT_TRUE(sent.ParseFromString(backEnd->HttpRequests().at(0).body));
  EXPECT_FALSE(sent.has_idfa());
  EXPECT_EQ(logs.EventsOf("Kelvra.AuthService").at(0).Msg(),
            "can not get adid: Cannot get Advertising Id. service not bound");
}

TEST_F(SessionServiceTest, FirstRunWithSocialDataRegistersWithIt) {
  provider.data = SocialData("google", "google-id-token", "g-123");
  Make();
  session_->InitSession(&provider, false);
  ASSERT_TRUE(Results(1));
  auth::RegisterRequest sent;
  ASSERT_TRUE(sent.ParseFromString(backEnd->HttpRequests().at(0).body));
  EXPECT_EQ(sent.social().socialtype(), "google");
  EXPECT_EQ(sent.social().socialtoken(), "google-id-token");
  EXPECT_EQ(session_->SocialType(), "google");
  EXPECT_EQ(session_->SocialUserId(), "g-123");
}

TEST_F(SessionServiceTest, LinkOnceThenAuthenticateByDeviceToken) {
  StoreSignedIn();
  provider.data = SocialData("google", "google-id-token", "g-123");
  Make();
  session_->InitSession(&provider, false);
  ASSERT_TRUE(Results(1));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/auth/LinkSocial", "/auth/authenticate"}));
  const auto calls = backEnd->HttpRequests();
  auth::LinkSocialRequest link;
  ASSERT_TRUE(link.ParseFromString(calls[0].body));
  EXPECT_FALSE(link.forcelink());
  EXPECT_EQ(link.socialtoken(), "google-id-token");
  EXPECT_EQ(calls[0].Header("Authorization"), kStoredSession);
  auth::AuthRequest authenticate;
  ASSERT_TRUE(authenticate.ParseFromString(calls[1].body));
  EXPECT_EQ(authenticate.device().devicetoken(), kStoredDevice);
  EXPECT_FALSE(authenticate.has_social());
  EXPECT_EQ(app.storage.values.at("MSAuthSocialType"), "google");
  EXPECT_EQ(app.storage.values.at("MSAuthSocialUserId"), "g-123");
  // Linked now: the next sign-in with the same account does not link again.
  session_->InitSession(&provider, false);
  ASSERT_TRUE(Results(2));
  EXPECT_EQ(Paths().back(), "/auth/authenticate");
  EXPECT_EQ(Paths().size(), 3u);
}

TEST_F(SessionServiceTest, FailedLinkStillAuthenticatesAndKeepsSocialEmpty) {
  StoreSignedIn();
  backEnd->OnHttp("/auth/LinkSocial", [](const HttpRecord&) { return HttpAnswer::With(410, ""); });
  provider.data = SocialData("google", "google-id-token", "g-123");
  Make();
  session_->InitSession(&provider, false);
  ASSERT_TRUE(Results(1));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/auth/LinkSocial", "/auth/authenticate"}));
  EXPECT_EQ(session_->SocialType(), "");
  EXPECT_EQ(journal.back(), "result true 200");
}

TEST_F(SessionServiceTest, SocialUserDecidesBetweenDeviceAndSocialCredentials) {
  StoreSignedIn("google", "g-123");
  provider.data = SocialData("google", "google-id-token", "g-123");
  Make();
  session_->InitSession(&provider, false);
  ASSERT_TRUE(Results(1));
  auth::AuthRequest first;
  ASSERT_TRUE(first.ParseFromString(backEnd->HttpRequests().back().body));
  EXPECT_TRUE(first.has_device());
  EXPECT_FALSE(first.has_social());

  provider.data = SocialData("google", "other-id-token", "g-999");
  session_->InitSession(&provider, false);
  ASSERT_TRUE(Results(2));
  auth::AuthRequest second;
  ASSERT_TRUE(second.ParseFromString(backEnd->HttpRequests().back().body));
  EXPECT_FALSE(second.has_device());
  EXPECT_EQ(second.social().socialtoken(), "other-id-token");
  EXPECT_EQ(session_->SocialUserId(), "g-999");
}

TEST_F(SessionServiceTest, UnknownDeviceTokenClearsMemoryButNotTheStore) {
  StoreSignedIn("google", "g-123");
  backEnd->OnHttp("/auth/authenticate",
                  [](const HttpRecord&) { return HttpAnswer::With(601, ""); });
  Make();
  session_->InitSession(nullptr, false);
  ASSERT_TRUE(Results(1));
  EXPECT_EQ(journal.back(), "result false 601");
  for (const std::string* value :
       {&session_->DeviceToken(), &session_->SessionToken(), &session_->UserID(),
        &session_->SocialType(), &session_->SocialUserId()})
    EXPECT_EQ(*value, "");
  EXPECT_TRUE(app.storage.writes.empty());
  EXPECT_EQ(app.storage.values.at("MSAuthDeviceToken"), kStoredDevice);
}

TEST_F(SessionServiceTest, FailedRegistrationChangesNothing) {
  backEnd->OnHttp("/auth/register", [](const HttpRecord&) { return HttpAnswer::With(400, ""); });
  Make();
  session_->InitSession(nullptr, true);
  ASSERT_TRUE(Results(1));
  EXPECT_EQ(journal, std::vector<std::string>{"result false 400"});
  EXPECT_TRUE(app.storage.writes.empty());
}

TEST_F(SessionServiceTest, ForcedRegistrationKeepsTheStoredTokenUntilItSucceeds) {
  StoreSignedIn();
  Make();
  session_->InitSession(nullptr, true);
  EXPECT_EQ(session_->DeviceToken(), "");
  EXPECT_EQ(app.storage.values.at("MSAuthDeviceToken"), kStoredDevice);
  ASSERT_TRUE(Results(1));
  EXPECT_EQ(Paths(), std::vector<std::string>{"/auth/register"});
  EXPECT_NE(app.storage.values.at("MSAuthDeviceToken"), kStoredDevice);
}

TEST_F(SessionServiceTest, RefreshesWhileASignInIsPendingQueueOneCall) {
  StoreSignedIn();
  Make();
  session_->RefreshSession();
  session_->RefreshSession();
  session_->RefreshSession();
  ASSERT_TRUE(Results(1));
  PumpFor(50, [&] { worker.Update(); });
  EXPECT_EQ(Paths(), std::vector<std::string>{"/auth/authenticate"});
  // Once answered, a new refresh signs in again.
  session_->RefreshSession();
  ASSERT_TRUE(Results(2));
  EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(SessionServiceTest, SignInGoesBeforeWaitingCallsLinkAfterThem) {
  StoreSignedIn();
  provider.data = SocialData("google", "google-id-token", "g-123");
  Make();
  auto geo = std::make_unique<NetTest::RecordingService>(&socket, &worker, session_.get(),
                                                         KelvraLib::ServiceGroup::Location);
  geo->Call("/geoip/GetGeoDataByIP", [](KelvraLib::Impl::RequestMetadata& m) {
    m.Type = KelvraLib::RequestType::SendViaBestHttp;
  });
  session_->InitSession(&provider, false);  // link goes to the tail
  session_->RefreshSession();               // authenticate to the head
  ASSERT_TRUE(Pump([&] { return backEnd->HttpRequests().size() >= 3; }, [&] { worker.Update(); }));
  const auto paths = Paths();
  EXPECT_EQ(paths[0], "/auth/authenticate");
  EXPECT_EQ(paths[1], "/geoip/GetGeoDataByIP");
  EXPECT_EQ(paths[2], "/auth/LinkSocial");
}

TEST_F(SessionServiceTest, ConfigVersionFromMetadataAnswers) {
  Make();
  config::GetMetadataResponse answer;
  answer.set_version("v42");
  metadata.Invoke(200, &answer);
  EXPECT_EQ(session_->ConfigVersion(), "v42");
  metadata.Invoke(500, nullptr);
  EXPECT_EQ(session_->ConfigVersion(), "v42");
}

TEST_F(SessionServiceTest, TokensNeverReachTheLog) {
  StoreSignedIn();
  backEnd->OnHttp("/auth/authenticate", [](const HttpRecord&) {
    return HttpAnswer::With(500, "session-token-leaked-in-body");
  });
  Make();
  session_->InitSession(nullptr, false);
  ASSERT_TRUE(Results(1));
  ASSERT_GT(logs.Count(), 0u);
  for (const auto& event : logs.Events()) {
    EXPECT_EQ(event.message.find("token"), std::string::npos) << event.message;
    EXPECT_EQ(event.message.find(kStoredDevice), std::string::npos) << event.message;
  }
}

TEST_F(SessionServiceTest, LinkOrUnlinkUnderWayRefusesAnother) {
  StoreSignedIn();
  Make();
  auth_->UnlinkSocial("google");
  auth_->LinkSocial(SocialData("google", "t", "u"), false);
  EXPECT_EQ(logs.EventsOf("Kelvra.AuthService").at(0).Msg(),
            "link/unlink social is already running");
  EXPECT_EQ(worker.Count(), 1u);
  ASSERT_TRUE(Pump([&] { return worker.IsEmpty(); }, [&] { worker.Update(); }));
  EXPECT_EQ(backEnd->HttpRequests().at(0).Header("X-Timeout"), "5000");
  EXPECT_EQ(app.storage.values.at("MSAuthSocialType"), "");
}

}  // namespace
