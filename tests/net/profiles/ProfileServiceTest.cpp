#include <functional>
#include <map>
#include <string_view>

#include <gtest/gtest.h>

#include "net/profiles/ProfileService.h"
#include "schemas/tavrel_rules/TavrelCall.h"
#include "tests/net/support/CallFixture.h"
#include "tests/net/support/DiffBuilder.h"

namespace {

using NetTest::Delta;
using NetTest::Diff;

pdata::PDataShared Shared(const std::string& name) {
  pdata::PDataShared document;
  document.mutable_settings()->mutable_namedata()->set_name(name);
  document.mutable_clientsettings();
  return document;
}

class ProfileServiceTest : public NetTest::CallFixture {
 protected:
  void SetUp() override {
    profiles.OnPDataSharedChanged().AddListener(
        storage, [this](const pdata::PDataShared&, const pdata::PDataShared* d) {
          journal.push_back(d ? "changed by diff" : "changed by load");
        });
    profiles.OnPDataLoaded().AddListener(storage, [this](bool loaded) { loads.push_back(loaded); });
  }
  void Load(uint64_t version, const pdata::PDataShared& document) {
    profiles.GetProfiles();
    Frame();
    profiles::GetProfileResponse answer;
    auto& entry = (*answer.mutable_profiles())[profiles::ProfileTypeKelvraShared];
    entry.set_version(version);
    entry.set_payload(document.SerializeAsString());
    Answer(200, answer.SerializeAsString());
  }
  int Loads() const {
    int n = 0;
    for (const auto& c : factory.socketContainers)
      n += c.Method == "/profiles/GetProfile" ? 1 : 0;
    return n;
  }

  KelvraLib::Impl::ProfileService profiles{&socket, &worker, &session, 1};
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
  std::vector<bool> loads;
};

TEST_F(ProfileServiceTest, SecondLanguageChangeIsRefused) {
  profiles.ChangeLanguage(
      "de", [&](int32_t code, auto*) { journal.push_back("first " + std::to_string(code)); });
  profiles.ChangeLanguage("fr", [&](int32_t code, auto* a) {
    journal.push_back("second " + std::to_string(code) + (a ? " answer" : " none"));
  });
  EXPECT_EQ(journal, std::vector<std::string>{"second -3 none"});
  EXPECT_EQ(logs.EventsOf("Kelvra.ProfileService").at(0).Msg(),
            "change language is already running");
  Frame();
  profiles::ChangeLanguageRequest sent;
  EXPECT_EQ(factory.socketContainers[0].Method, "/profiles/ChangeLanguage");
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers[0].RequestData));
  EXPECT_EQ(sent.lang(), "de");
  Answer(200, profiles::ChangeLanguageResponse().SerializeAsString());
  EXPECT_EQ(journal.back(), "first 200");
}

TEST_F(ProfileServiceTest, RatingDeltaAdvancesBeforeTheCallbackAndAGapReloads) {
  Load(5, Shared("Ann"));
  journal.clear();
  profiles::SetRatingResponse answer;
  answer.set_pdatadiff(Diff(1, 6, Delta(Shared("Bea"), {3})).SerializeAsString());
  profiles.SetRating(
      5, [&](int32_t code, auto*) { journal.push_back("rated " + std::to_string(code)); });
  Frame();
  Answer(200, answer.SerializeAsString());
  EXPECT_EQ(journal, (std::vector<std::string>{"changed by diff", "rated 200"}));
  EXPECT_EQ(profiles.PDataShared()->settings().namedata().name(), "Bea");
  EXPECT_EQ(profiles.HeldVersion(), 6u);

  answer.set_pdatadiff(Diff(1, 8, Delta(Shared("Cid"), {3})).SerializeAsString());
  profiles.SetRating(4, [&](int32_t code, auto* a) {
    journal.push_back(std::string("again ") + (a ? "answer" : "none"));
    (void)code;
  });
  Frame();
  Answer(200, answer.SerializeAsString());
  EXPECT_EQ(journal.back(), "again answer");
  EXPECT_EQ(profiles.PDataShared()->settings().namedata().name(), "Bea");
  EXPECT_EQ(Loads(), 2);
}

TEST_F(ProfileServiceTest, PushedWholeDocumentOnlyAtTheNextVersion) {
  Load(5, Shared("Ann"));
  events::Event push;
  push.set_type(events::ETProfilesPDataDiff);
  push.set_payload(Diff(1, 10, Shared("Far")).SerializeAsString());
  profiles.Notify(push);
  EXPECT_EQ(profiles.PDataShared()->settings().namedata().name(), "Ann");
  push.set_payload(Diff(1, 6, Shared("Near")).SerializeAsString());
  profiles.Notify(push);
  EXPECT_EQ(profiles.PDataShared()->settings().namedata().name(), "Near");
  push.set_type(events::ETNotifications);
  profiles.Notify(push);
  EXPECT_EQ(logs.EventsOf("Kelvra.ProfileService").back().Msg(), "unsupported event type 2");
}

TEST_F(ProfileServiceTest, ALoadWithoutTheSharedDocumentIsAFailure) {
  profiles.GetProfiles();
  Frame();
  Answer(200, profiles::GetProfileResponse().SerializeAsString());
  EXPECT_EQ(loads, std::vector<bool>{false});
  EXPECT_EQ(profiles.PDataShared(), nullptr);
  EXPECT_EQ(logs.EventsOf("Kelvra.ProfileService").back().message,
            "{code=200, msg=failed to get profile}");
}

// The shared-profile calls of the call list go out on the list's route,
// without a client time, with the list's attempts.
TEST_F(ProfileServiceTest, TheProfileCallsOfTheCallListSendWhatTheirRowsSay) {
  const std::map<std::string_view, std::function<void(std::function<void(int32_t)>)>> calls = {
      {"ChangeLanguage",
       [&](auto done) { profiles.ChangeLanguage("de", [done](int32_t c, auto*) { done(c); }); }},
      {"AgreeWithGDPR",
       [&](auto done) { profiles.AgreeWithGDPR(true, [done](int32_t c, auto*) { done(c); }); }},
      {"SetRating",
       [&](auto done) { profiles.SetRating(5, [done](int32_t c, auto*) { done(c); }); }},
  };
  std::size_t rows = 0;
  for (const TavrelRules::TavrelCall& row : TavrelRules::cTavrelCallList) {
    if (row.Use != TavrelRules::eTavrelCallUse::ProfileCall)
      continue;
    SCOPED_TRACE(std::string(row.Name));
    ++rows;
    const auto it = calls.find(row.Name);
    ASSERT_NE(it, calls.end());
    std::vector<int32_t> codes;
    it->second([&codes](int32_t code) { codes.push_back(code); });
    Frame();
    EXPECT_EQ(factory.socketContainers.back().Method, row.Route);
    EXPECT_EQ(factory.carriers.back()->headers.count("X-Client-Time"), 0u);
    EXPECT_FALSE(row.HasClientTime);
    uint32_t attempts = 0;
    while (codes.empty() && attempts <= row.RepeatAttempts) {
      Answer(500);
      ASSERT_FALSE(HasFatalFailure());
      ++attempts;
      clock.AdvanceMs(row.RepeatDelayMs);
      Frame();
    }
    EXPECT_EQ(attempts, row.RepeatAttempts);
    EXPECT_EQ(codes, std::vector<int32_t>{500});
  }
  EXPECT_EQ(rows, calls.size());
}

}  // namespace
