/*
 * Drives a whole facade against a loopback back end and checks that pushed events reach the social
 * clients, that the managers exist between InitManagers and Dispose, and that no referral is
 * registered when there is no tracker. The fixture's constructor lays down the answers the start
 * needs, StartAndSettle builds the facade and waits until it is at rest, and the tests then
 * listen, push and look. Pushes and answers take effect while Run keeps calling Update, so an
 * expectation about them has to come after a Run that waits for it.
 */
#include <gtest/gtest.h>

#include "groups/groups.pb.h"
#include "invites/invites.pb.h"
#include "notifications/notifications.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_invites.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"
#include "topics/topics.pb.h"

#include "net/facade/Kelvra.h"
#include "net/requests/RequestsWorker.h"
#include "net/social/FriendsManager.h"
#include "net/social/LadderManager.h"
#include "net/social/NotificationsManager.h"
#include "net/social/NotificationsService.h"
#include "net/social/TopicsService.h"
#include "net/tavrel/TavrelService.h"
#include "tests/net/support/LoopbackFixture.h"

namespace {

using KelvraLib::Impl::Kelvra;
using NetTest::RpcAnswer;

RpcAnswer Ok(const google::protobuf::Message& answer) {
  return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
}

class KelvraSocialTest : public NetTest::LoopbackFixture {
 protected:
  // Only the back end is prepared here. The facade is made later, in StartAndSettle, so a test can
  // still add routes of its own before the first request goes out.
  KelvraSocialTest() {
    backEnd->EnableAuth();
    backEnd->OnRpc("profiles/GetProfile", [](const events::Event&) {
      profiles::GetProfileResponse answer;
      auto& entry = (*answer.mutable_profiles())[1];
      entry.set_version(3);
      entry.set_payload(pdata::PDataShared().SerializeAsString());
      return Ok(answer);
    });
    backEnd->OnRpc("tavrel/GetProfile", [](const events::Event&) {
      tavrel::GetProfileResponse answer;
      auto& entry = (*answer.mutable_profiles())[2];
      entry.set_version(41);
      entry.set_payload(pdata::PDataGameBase().SerializeAsString());
      return Ok(answer);
    });
    backEnd->OnRpc("groups/GroupsSelfList",
                   [](const events::Event&) { return Ok(groups::GroupsSelfListResponse()); });
  }
  // Resets the facade while storage is still alive. Members are destroyed in reverse order, so
  // without this line storage, declared after kelvra, would go first.
  ~KelvraSocialTest() override { kelvra.reset(); }

  // Needs kelvra to be set already, since the step given to Pump dereferences it.
  bool Run(const std::function<bool()>& until) {
    return Pump(until, [&] { kelvra->Update(); });
  }
  // Counts over the whole life of the back end and compares the full path, which has no leading
  // slash here.
  size_t Rpcs(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : backEnd->RpcRequests())
      n += r.path() == path ? 1u : 0u;
    return n;
  }
  bool StartAndSettle() {
    kelvra = std::make_unique<Kelvra>();
    kelvra->StartUp();
    // The request count alone would be met while its answer is still on the way. The empty worker
    // and the empty event queue make sure that what a test sees next comes from its own actions.
    return Run([&] {
      return Rpcs("tavrel/GetProfile") == 1 && kelvra->Worker()->IsEmpty() &&
             kelvra->PushedEventsWaiting() == 0;
    });
  }
  // The payload goes out as raw bytes and is not checked, which lets a test send one that does not
  // parse.
  void PushEvent(int32_t type, std::string payload) {
    events::Event ev;
    ev.set_type(static_cast<events::EventType>(type));
    ev.set_payload(std::move(payload));
    backEnd->Push(ev);
  }

  std::unique_ptr<Kelvra> kelvra;
  CoreGame::WeakCallbacksStorage storage;
};

TEST_F(KelvraSocialTest, PushedNotificationsAndTopicEventsReachTheirClients) {
  ASSERT_TRUE(StartAndSettle());
  std::vector<std::string> seen;
  kelvra->NotificationsService()->OnNewNotifications().AddListener(
      storage, [&](const notifications::NotificationsResponse& r) {
        seen.push_back("notifications " + std::to_string(r.notifications_size()));
      });
  kelvra->TopicsService()->OnNewTopicMessage().AddListener(
      storage, [&](const topics::TopicMessage& m) { seen.push_back("message " + m.data()); });
  kelvra->TopicsService()->OnNewTopicPresence().AddListener(
      storage, [&](const topics::TopicPresence& p) { seen.push_back("presence " + p.topicid()); });
  // Drops what the start logged, so the empty "Kelvra" log expected below speaks for the four
  // pushes alone.
  logs.Clear();

  notifications::NotificationsResponse pushed;
  pushed.add_notifications()->set_code(2);
  topics::TopicMessage message;
  message.set_data("hello");
  topics::TopicPresence presence;
  presence.set_topicid("t-9");
  PushEvent(events::ETNotifications, pushed.SerializeAsString());
  PushEvent(events::ETTopicMessage, message.SerializeAsString());
  PushEvent(events::ETTopicPresence, presence.SerializeAsString());
  // A broken message on purpose: 0x0a opens field 1 as length-delimited, and 0xff begins a length
  // whose next byte never comes.
  PushEvent(events::ETTopicMessage, std::string("\x0a\xff", 2));
  // Four events are pushed but three entries are expected, because the broken one calls no
  // listener. Waiting for the queue to reach 0 as well makes sure the fourth was taken before the
  // logs are read.
  ASSERT_TRUE(Run([&] { return seen.size() == 3 && kelvra->PushedEventsWaiting() == 0; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"notifications 1", "message hello", "presence t-9"}));
  EXPECT_TRUE(logs.EventsOf("Kelvra").empty());
  // The parse failure is logged by the topics client, not by the facade, whose own log stays
  // empty.
  EXPECT_EQ(logs.EventsOf("Kelvra.TopicsService").back().Msg(), "topic message does not parse");
}

TEST_F(KelvraSocialTest, ManagersExistOnlyAfterInitManagersAndStartTheirLoads) {
  // The fixture has no answer for this route, so it is added before the start. The friends
  // manager's invites are loaded from it.
  backEnd->OnRpc("invites/GetProfile", [](const events::Event&) {
    pdata::PDataInvites document;
    document.mutable_version()->set_ver(5);
    invites::GetProfileResponse answer;
    answer.mutable_profileentry()->set_profile(document.SerializeAsString());
    return Ok(answer);
  });
  ASSERT_TRUE(StartAndSettle());
  // Callers must expect null from these getters: a started and settled facade still has no
  // managers.
  EXPECT_EQ(kelvra->FriendsManager(), nullptr);
  EXPECT_EQ(kelvra->LadderManager(), nullptr);
  EXPECT_EQ(kelvra->NotificationsManager(), nullptr);
  kelvra->InitManagers();
  ASSERT_NE(kelvra->FriendsManager(), nullptr);
  ASSERT_NE(kelvra->LadderManager(), nullptr);
  ASSERT_NE(kelvra->NotificationsManager(), nullptr);
  // Invites stays null until the answer has been taken in, so this waits for the load and not just
  // for the request.
  ASSERT_TRUE(Run([&] { return kelvra->FriendsManager()->Invites() != nullptr; }));
  EXPECT_EQ(Rpcs("invites/GetProfile"), 1u);

  // The notifications manager hears pushes through the facade.
  int heard = 0;
  // The listener is called for each notification, not for each push; the push below carries one,
  // so heard ends at 1.
  kelvra->NotificationsManager()->OnNewNotification().AddListener(
      storage, [&](const notifications::Notification&) { ++heard; });
  notifications::NotificationsResponse pushed;
  pushed.add_notifications()->set_code(6);
  PushEvent(events::ETNotifications, pushed.SerializeAsString());
  ASSERT_TRUE(Run([&] { return heard == 1; }));
  kelvra->Dispose();
  // Dispose takes the managers away again, so a pointer fetched earlier must not be used past it.
  EXPECT_EQ(kelvra->FriendsManager(), nullptr);
}

TEST_F(KelvraSocialTest, WithoutTheAttributionTrackerTheFacadeRegistersNoReferral) {
  ASSERT_TRUE(StartAndSettle());
  // Reads the first entry of this log, so the logs are not cleared after the start as they are in
  // the push test.
  EXPECT_EQ(logs.EventsOf("Kelvra.ReferralsService").front().Msg(),
            "referrals failed to get adjust tracker");
  // The worker is already empty here, so a count of 0 means the call was not made, rather than
  // still waiting to be sent.
  EXPECT_EQ(Rpcs("referrals/RegisterADID"), 0u);
  kelvra->Dispose();
  EXPECT_FALSE(kelvra->IsStarted());
}

}  // namespace
