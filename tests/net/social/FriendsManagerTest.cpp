/*
 * Drives a friends manager over scripted friends, invites, notifications and topics services, then
 * checks what it raises, keeps and sends. Listeners on five of its events write short strings to
 * one journal, so a single comparison covers which events came, in what order and with what text.
 * A test calls the manager or pushes notifications, lets Frame post the request and supplies the
 * reply with Answer. A non-empty friends list leads to a second request for presence, which needs
 * its own Frame and Answer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_invites.pb.h"

#include "net/social/FriendsManager.h"
#include "tests/net/social/SocialFixture.h"

namespace {

using KelvraLib::ServiceType;

friends::FriendsListResponse FriendsAnswer(
    std::initializer_list<std::pair<const char*, uint32_t>> list) {
  friends::FriendsListResponse answer;
  for (const auto& [id, state] : list) {
    auto* f = answer.add_friends();
    f->set_userid(id);
    f->set_state(state);
  }
  return answer;
}

// Order and repeated ids are kept as given, so a test can list one user twice.
topics::GetPresencesResponse PresenceAnswer(
    std::initializer_list<std::pair<const char*, topics::UserStatus>> list) {
  topics::GetPresencesResponse answer;
  for (const auto& [id, status] : list) {
    auto* p = answer.add_presences();
    p->set_userid(id);
    p->set_status(status);
  }
  return answer;
}

class FriendsManagerTest : public NetTest::SocialFixture {
 protected:
  FriendsManagerTest() {
    manager.OnFriendListUpdated().AddListener(storage_, [this] { journal.push_back("list"); });
    manager.OnFriendsPresence().AddListener(storage_, [this] { journal.push_back("presence"); });
    manager.OnGetInviteCode().AddListener(storage_, [this] { journal.push_back("invites"); });
    manager.OnFriendsAddByInviteCodeDone().AddListener(storage_,
                                                       [this] { journal.push_back("code done"); });
    manager.OnFriendsManagerError().AddListener(
        storage_, [this](ServiceType type, int32_t code, const std::string& message) {
          // The service type is written as its number: a refused invites request with code 404
          // starts "error 1 404". Friends requests show as 2 and presence requests as 4.
          journal.push_back("error " + std::to_string(static_cast<int>(type)) + " " +
                            std::to_string(code) + " " + message);
        });
  }
  // Wraps the codes as own notifications in an event and hands it straight to the service, so the
  // manager has reacted when Push returns, without a Frame.
  void Push(std::initializer_list<int32_t> codes) {
    notifications::NotificationsResponse pushed;
    for (int32_t code : codes)
      pushed.add_notifications()->set_code(code);
    events::Event ev;
    ev.set_type(events::ETNotifications);
    ev.set_payload(pushed.SerializeAsString());
    notifications.Notify(ev);
  }
  // Counts requests from the moment they are made, posted or not, and keeps counting answered
  // ones. Later expectations in a test are therefore running totals.
  size_t CallsTo(const std::string& route) const {
    size_t n = 0;
    for (const auto& c : factory.socketContainers)
      n += c.Method == route ? 1u : 0u;
    return n;
  }
  // Loads the list and the presence, both answered.
  void Load(const friends::FriendsListResponse& list,
            const topics::GetPresencesResponse& presence) {
    // The presence request exists only once the list is answered, hence two rounds. The list must
    // not be empty, since an empty one asks for no presence and leaves the second Answer without
    // its request.
    manager.GetFriends();
    Frame();
    Answer(200, list.SerializeAsString());
    Frame();
    Answer(200, presence.SerializeAsString());
  }

  // The services are members of the base class, so they are built before the manager and outlive
  // it, and these pointers stay valid.
  KelvraLib::Impl::FriendsManager manager{&friends, &invites, &notifications, &topics};
  std::vector<std::string> journal;
};

TEST_F(FriendsManagerTest, InitLoadsTheInvitesDocumentFromItsOwnVersion) {
  manager.Init();
  EXPECT_EQ(manager.Invites(), nullptr);
  pdata::PDataInvites document;
  document.mutable_version()->set_ver(17);
  // Touching the sub-message marks it as set although it stays empty, so it survives
  // serialization.
  document.mutable_invites();
  invites::GetProfileResponse answer;
  answer.mutable_profileentry()->set_profile(document.SerializeAsString());
  // Differs from the document's 17 on purpose: InvitesVersion must return 17, not the version of
  // the entry around it.
  answer.mutable_profileentry()->set_version(99);
  Frame();
  EXPECT_EQ(Route(0), "/invites/GetProfile");
  Answer(200, answer.SerializeAsString());
  EXPECT_EQ(journal, std::vector<std::string>{"invites"});
  ASSERT_NE(manager.Invites(), nullptr);
  EXPECT_EQ(manager.InvitesVersion(), 17u);
  // Init loads no friends list.
  EXPECT_EQ(Calls(), 1u);
}

TEST_F(FriendsManagerTest, InvitesFailuresAndUnreadableDocumentsAreErrors) {
  manager.Init();
  Frame();
  Answer(404);
  // A 200 reply without a profile entry is also a failure, reported with code -5 in place of an
  // HTTP status.
  invites::GetProfileResponse noEntry;
  manager.Init();
  Frame();
  Answer(200, noEntry.SerializeAsString());
  EXPECT_EQ(journal, (std::vector<std::string>{"error 1 404 erorr while getting invites. code 404",
                                               "error 1 -5 erorr while getting invites. code -5"}));
  EXPECT_EQ(manager.Invites(), nullptr);
  EXPECT_EQ(logs.EventsOf("Kelvra.FriendsManager").back().Msg(),
            "erorr while getting invites. code -5");
}

TEST_F(FriendsManagerTest, FriendNotificationsReloadTheListOnce) {
  manager.Init();
  Frame();
  // Finishes the invites request from Init, so that the friends list is the only one waiting
  // below.
  Answer(404);
  journal.clear();
  Push({6, 9, 11});
  EXPECT_EQ(CallsTo("/friends/FriendsList"), 0u);
  // Both pushes ask for a reload, but the second arrives while the first request is waiting. It
  // adds no request, and the journal below shows no error for it either.
  Push({2, 8});
  Push({3});
  EXPECT_EQ(CallsTo("/friends/FriendsList"), 1u);
  EXPECT_TRUE(Sent<friends::FriendsListRequest>(Calls() - 1).indetails());
  Frame();
  Answer(200, FriendsAnswer({}).SerializeAsString());
  // An empty list asks no presence and says so before the list.
  EXPECT_EQ(journal, (std::vector<std::string>{"presence", "list"}));
  EXPECT_EQ(CallsTo("/topics/GetPresences"), 0u);
  // Global notifications are not looked at.
  notifications::NotificationsResponse global;
  // Code 2 on a global notification. The earlier list request is already answered, so a waiting
  // request cannot be what holds the total at 1.
  global.add_globalnotifications()->set_code(2);
  events::Event ev;
  ev.set_type(events::ETNotifications);
  ev.set_payload(global.SerializeAsString());
  notifications.Notify(ev);
  EXPECT_EQ(CallsTo("/friends/FriendsList"), 1u);
}

TEST_F(FriendsManagerTest, AListAsksThePresenceOfEveryFriendAfterSayingTheListChanged) {
  manager.GetFriends();
  Frame();
  Answer(200, FriendsAnswer({{"u-1", 0}, {"u-2", 1}}).SerializeAsString());
  EXPECT_EQ(journal, std::vector<std::string>{"list"});
  Frame();
  const auto asked = Sent<topics::GetPresencesRequest>(Calls() - 1);
  ASSERT_EQ(asked.users_size(), 2);
  EXPECT_EQ(asked.users(0).userid(), "u-1");
  EXPECT_EQ(asked.users(1).userid(), "u-2");
  // Only one of the two friends is answered, so the size of 1 below comes from the reply and not
  // from the friends list.
  Answer(200, PresenceAnswer({{"u-1", topics::UserStatusOnline}}).SerializeAsString());
  EXPECT_EQ(journal, (std::vector<std::string>{"list", "presence"}));
  EXPECT_EQ(manager.Presence().size(), 1u);

  // A later empty list keeps the presence it had.
  manager.GetFriends();
  Frame();
  Answer(200, FriendsAnswer({}).SerializeAsString());
  EXPECT_EQ(manager.Friends().size(), 0u);
  EXPECT_EQ(manager.Presence().size(), 1u);
}

TEST_F(FriendsManagerTest, OnlineListAndOnlineCountReadDifferently) {
  // The online list takes u-1 and u-2, whatever their state; u-3 is offline and u-4 has status 7,
  // which is not online. The count walks the presence entries instead: u-1 counts twice, u-2 drops
  // out for its state 1, giving 2.
  Load(FriendsAnswer({{"u-1", 0}, {"u-2", 1}, {"u-3", 0}, {"u-4", 3}}),
       PresenceAnswer({{"u-1", topics::UserStatusOnline},
                       {"u-2", topics::UserStatusOnline},
                       {"u-1", topics::UserStatusOnline},
                       {"u-3", topics::UserStatusOffline},
                       {"u-4", static_cast<topics::UserStatus>(7)}}));
  std::vector<std::string> online;
  for (const auto& f : manager.FriendsOnline())
    online.push_back(f.userid());
  // Every state, once each, by the friends list.
  EXPECT_EQ(online, (std::vector<std::string>{"u-1", "u-2"}));
  // Only confirmed friends, by the presence list: u-1 is listed twice.
  EXPECT_EQ(manager.GetFriendsOnlineCount(), 2);
}

TEST_F(FriendsManagerTest, AddsRemovesAndCodesReloadAndFailuresSayWhich) {
  manager.FriendsAdd({"u-1"});
  // Refused at once with -3 because the first add is still waiting. The ids differ, so the limit
  // is one add at a time, not one per user.
  manager.FriendsAdd({"u-2"});
  EXPECT_EQ(journal, std::vector<std::string>{"error 2 -3 erorr while adding friends. code -3"});
  Frame();
  Answer(200);
  // A successful add reloads the list by itself; the test never calls GetFriends here.
  EXPECT_EQ(CallsTo("/friends/FriendsList"), 1u);
  Frame();
  Answer(200, FriendsAnswer({}).SerializeAsString());
  journal.clear();

  manager.FriendsAddByInviteCode("ABC123");
  Frame();
  EXPECT_EQ(Sent<friends::FriendsAddByInviteCodesRequest>(Calls() - 1).invitecodes_size(), 1);
  Answer(200);
  EXPECT_EQ(journal, std::vector<std::string>{"code done"});
  // The total of 2 is the reload after the add plus the one after the invite code.
  EXPECT_EQ(CallsTo("/friends/FriendsList"), 2u);
  Frame();
  Answer(200, FriendsAnswer({}).SerializeAsString());
  journal.clear();

  manager.FriendsRemove({"u-1"});
  Frame();
  Answer(400);
  manager.FriendsAddByInviteCode("ZZZ999");
  Frame();
  Answer(404);
  manager.GetFriends();
  Frame();
  Answer(401);
  // The 401 has ended the previous load, so a new one is accepted.
  manager.GetFriends();
  Frame();
  Answer(200, FriendsAnswer({{"u-1", 0}}).SerializeAsString());
  Frame();
  Answer(400);
  // The failed removal and invite code start no reload. The only "list" comes from the last load,
  // whose presence request then fails on its own.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "error 2 400 erorr while removing friends. code 400",
                         "error 2 404 erorr while activating invite code. code 404",
                         "error 2 401 erorr while getting friends. code 401", "list",
                         "error 4 400 erorr while getting presence status. code 400"}));
}

}  // namespace
