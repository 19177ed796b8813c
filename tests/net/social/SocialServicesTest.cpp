/*
 * Drives the group, invite, topic, notification, friend and rating clients and checks what they
 * send, what reaches their callbacks and what they log. A started call waits until Frame() posts
 * it into the factory's containers; Answer() then completes it with a code and an optional body,
 * which runs the callback. Ops() is a table with one row per operation, walked by two tests: one
 * for routes and requests, one for refusing a second call while the first is pending. The other
 * tests cover single rules, such as when a slot is freed or what a malformed push does.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/net/social/SocialFixture.h"

namespace {

using Done = std::function<void(int32_t code, bool hasAnswer)>;
template <class T>
using Handler = KelvraLib::Impl::ServiceAbstract::Handler<T>;

// Wraps a Done as the typed handler a client expects and reduces the answer to whether its pointer
// was non-null. That lets operations with different response types share one table. The Done is
// captured by value because the handler runs later, when the call is answered.
template <class Resp>
Handler<Resp> To(Done done) {
  return [done](int32_t code, const Resp* answer) { done(code, answer != nullptr); };
}

// Builds a decoder that parses sent bytes as Req and returns them as one line of text, so a row
// can compare a whole request with one string. A parse failure is recorded by the non-fatal
// EXPECT_TRUE, and the text of whatever was read is still returned.
template <class Req>
std::function<std::string(const std::string&)> As() {
  return [](const std::string& bytes) {
    Req request;
    EXPECT_TRUE(request.ParseFromString(bytes));
    return request.ShortDebugString();
  };
}

// A finished call of any route, for the routes no client makes.
class StubRequest : public KelvraLib::IRequest {
 public:
  explicit StubRequest(std::string route) : route_(std::move(route)) {}
  int32_t ServiceGroupIndex() const override { return 2; }
  // Method() and ID() both hand out a reference to the stored route, so the stub has to outlive
  // any use of the returned string.
  const std::string& Method() const override { return route_; }
  const std::string& ID() const override { return route_; }
  int64_t TimeToStart() const override { return 0; }
  const std::string& RawResponse() const override { return raw_; }
  bool IsError() const override { return false; }
  // Together with IsError() being false and the status Done, this describes a call that succeeded,
  // which leaves the route as the only unusual thing about it.
  int32_t Code() const override { return 200; }
  KelvraLib::RequestStatus Status() const override { return KelvraLib::RequestStatus::Done; }
  KelvraLib::RequestType GetRequestType() const override {
    return KelvraLib::RequestType::SendViaWebSocket;
  }
  // These operations can stay empty because the stub is handed straight to Notify() and is never
  // queued or posted.
  void Post() override {}
  void Update() override {}
  void Complete() override {}
  void Abort() override {}
  void Dispose() override {}

 private:
  std::string route_;
  std::string raw_;
};

// One row of the table. The route and the expected text describe the request that must go out,
// decode turns the sent bytes into that text, and logger and warning tell where and how the
// refusal of a second call is logged. Running call starts the operation with the given Done.
struct Op {
  std::string route;
  std::string logger;
  std::string warning;
  std::string expected;
  std::function<std::string(const std::string&)> decode;
  std::function<void(Done)> call;
};

class SocialServicesTest : public NetTest::SocialFixture {
 protected:
  // Builds the table anew for each caller. The call lambdas capture this and use the fixture's
  // clients, so a row must not be used after the fixture is gone. A new operation needs just a row
  // here to be covered by both table tests.
  std::vector<Op> Ops() {
    std::vector<Op> ops;
    {
      // The group rows mostly take their expected text from a message filled by hand. Each sits in
      // its own block so that the names r, g and e can be reused; the text is copied into the row
      // before r goes away.
      groups::GroupsCreateRequest r;
      auto* g = r.mutable_group();
      g->set_name("Cooks");
      g->set_description("Best");
      g->set_avatarurl("http://a/1.png");
      g->set_lang("en");
      g->set_private_(true);
      ops.push_back({"/groups/GroupsCreate", "Kelvra.GroupsService",
                     "groups create is already running", r.ShortDebugString(),
                     As<groups::GroupsCreateRequest>(), [this](Done d) {
                       groups.GroupsCreate("Cooks", "Best", "http://a/1.png", "en", true,
                                           To<groups::GroupsCreateResponse>(d));
                     }});
    }
    {
      groups::GroupsUpdateRequest r;
      auto* g = r.mutable_group();
      // The order of the setters has no effect on the expected text, since protobuf prints fields
      // in the order of the schema. The call passes the same flag as its last argument before the
      // handler.
      g->set_private_(false);
      g->set_name("Cooks");
      g->set_description("Better");
      g->set_avatarurl("http://a/2.png");
      g->set_lang("de");
      ops.push_back({"/groups/GroupsUpdate", "Kelvra.GroupsService",
                     "groups update is already running", r.ShortDebugString(),
                     As<groups::GroupsUpdateRequest>(), [this](Done d) {
                       groups.GroupsUpdate("Cooks", "Better", "http://a/2.png", "de", false,
                                           To<groups::GroupsUpdateResponse>(d));
                     }});
    }
    {
      groups::GroupsRemoveRequest r;
      // A removal names its group in a single nested message, while fetch, join and leave below
      // add one entry to a repeated list.
      r.mutable_group()->set_groupid("g-1");
      ops.push_back(
          {"/groups/GroupsRemove", "Kelvra.GroupsService", "groups remove is already running",
           r.ShortDebugString(), As<groups::GroupsRemoveRequest>(),
           [this](Done d) { groups.GroupsRemove("g-1", To<groups::GroupsRemoveResponse>(d)); }});
    }
    {
      groups::GroupsFetchRequest r;
      auto* e = r.add_groups();
      e->set_groupid("g-1");
      e->set_name("Cooks");
      ops.push_back({"/groups/GroupsFetch", "Kelvra.GroupsService",
                     "groups fetch is already running", r.ShortDebugString(),
                     As<groups::GroupsFetchRequest>(), [this](Done d) {
                       // The name is passed before the id, the reverse of how the expected entry
                       // is filled above. Swapped arguments would put "Cooks" into the group id
                       // and fail the text comparison.
                       groups.GroupsFetch("Cooks", "g-1", To<groups::GroupsFetchResponse>(d));
                     }});
    }
    {
      groups::GroupsJoinRequest r;
      r.add_groups()->set_groupid("g-1");
      ops.push_back({"/groups/GroupsJoin", "Kelvra.GroupsService", "groups join is already running",
                     r.ShortDebugString(), As<groups::GroupsJoinRequest>(), [this](Done d) {
                       groups.GroupsJoin("g-1", To<groups::GroupsJoinResponse>(d));
                     }});
    }
    {
      groups::GroupsLeaveRequest r;
      r.add_groups()->set_groupid("g-1");
      ops.push_back(
          {"/groups/GroupsLeave", "Kelvra.GroupsService", "groups leave is already running",
           r.ShortDebugString(), As<groups::GroupsLeaveRequest>(),
           [this](Done d) { groups.GroupsLeave("g-1", To<groups::GroupsLeaveResponse>(d)); }});
    }
    {
      // Adding, kicking and promoting share one shape: a single users entry that carries both the
      // group id and the user id. The user ids differ from row to row, so a request built from
      // another row's values would not match.
      groups::GroupUsersAddRequest r;
      auto* e = r.add_users();
      e->set_groupid("g-1");
      e->set_userid("u-1");
      ops.push_back({"/groups/GroupUsersAdd", "Kelvra.GroupsService",
                     "group users add is already running", r.ShortDebugString(),
                     As<groups::GroupUsersAddRequest>(), [this](Done d) {
                       groups.GroupUsersAdd("g-1", "u-1", To<groups::GroupUsersAddResponse>(d));
                     }});
    }
    {
      groups::GroupUsersKickRequest r;
      auto* e = r.add_users();
      e->set_groupid("g-1");
      e->set_userid("u-2");
      ops.push_back({"/groups/GroupUsersKick", "Kelvra.GroupsService",
                     "group users kick is already running", r.ShortDebugString(),
                     As<groups::GroupUsersKickRequest>(), [this](Done d) {
                       groups.GroupUsersKick("g-1", "u-2", To<groups::GroupUsersKickResponse>(d));
                     }});
    }
    {
      groups::GroupUsersPromoteRequest r;
      auto* e = r.add_users();
      e->set_groupid("g-1");
      e->set_userid("u-3");
      ops.push_back({"/groups/GroupUsersPromote", "Kelvra.GroupsService",
                     "group users promote is already running", r.ShortDebugString(),
                     As<groups::GroupUsersPromoteRequest>(), [this](Done d) {
                       groups.GroupUsersPromote("g-1", "u-3",
                                                To<groups::GroupUsersPromoteResponse>(d));
                     }});
    }
    ops.push_back({"/groups/GetCompetitionRoomInfo", "Kelvra.GroupsService",
                   "GetCompetitionRoomInfo is already running", "",
                   As<groups::GetCompetitionRoomInfoRequest>(), [this](Done d) {
                     groups.GetCompetitionRoomInfo(To<groups::GetCompetitionRoomInfoResponse>(d));
                   }});
    ops.push_back(
        {"/groups/GroupUsersList", "Kelvra.GroupsService", "group user list is already running",
         "GroupID: \"g-1\"", As<groups::GroupUsersListRequest>(),
         [this](Done d) { groups.GroupUsersList("g-1", To<groups::GroupUsersListResponse>(d)); }});

    ops.push_back({"/invites/ActivateInviteCode", "Kelvra.InvitesService",
                   "activate invite code is already running", "InviteCode: \"ABC123\"",
                   As<invites::ActivateInviteCodeRequest>(), [this](Done d) {
                     invites.ActivateInviteCode("ABC123",
                                                To<invites::ActivateInviteCodeResponse>(d));
                   }});
    ops.push_back(
        {"/invites/GetReferralReward", "Kelvra.InvitesService",
         "get referral reward is already running", "", As<invites::GetReferralRewardRequest>(),
         [this](Done d) { invites.GetReferralReward(To<invites::GetReferralRewardResponse>(d)); }});
    ops.push_back({"/invites/GetProfile", "Kelvra.InvitesService", "get profile is already running",
                   "", As<invites::GetProfileRequest>(),
                   [this](Done d) { invites.GetProfile(To<invites::GetProfileResponse>(d)); }});

    ops.push_back({"/topics/TopicsJoin", "Kelvra.TopicsService", "topics join is already running",
                   "Topics { Name: \"lobby\" Type: TTRoom }", As<topics::TopicsJoinRequest>(),
                   [this](Done d) {
                     // With just a room name to go by, the client is expected to fill in the type
                     // TTRoom itself. The other ways to name a topic are covered by
                     // TopicsJoinNamesItsTopicByWhatIsGiven.
                     topics.TopicsJoin("", "", "lobby", To<topics::TopicsJoinResponse>(d));
                   }});
    ops.push_back({"/topics/TopicsLeave", "Kelvra.TopicsService", "topics leave is already running",
                   "Topics { TopicID: \"t-1\" }", As<topics::TopicsLeaveRequest>(), [this](Done d) {
                     topics.TopicsLeave("t-1", To<topics::TopicsLeaveResponse>(d));
                   }});
    ops.push_back({"/topics/TopicsList", "Kelvra.TopicsService", "topics list is already running",
                   "", As<topics::TopicsListRequest>(),
                   [this](Done d) { topics.TopicsList(To<topics::TopicsListResponse>(d)); }});
    // The route says MessageSend although the client method is TopicMessageSend, and the list row
    // below differs in the same way. A route can therefore not be derived from the method name.
    ops.push_back(
        {"/topics/MessageSend", "Kelvra.TopicsService", "topic message send is already running",
         "TopicID: \"t-1\" Data: \"hello\"", As<topics::TopicMessageSendRequest>(), [this](Done d) {
           topics.TopicMessageSend("t-1", "hello", To<topics::TopicMessageSendResponse>(d));
         }});
    ops.push_back({"/topics/MessagesList", "Kelvra.TopicsService",
                   "topic messages list is already running", "TopicID: \"t-1\"",
                   As<topics::TopicMessagesListRequest>(), [this](Done d) {
                     topics.TopicMessagesList("t-1", To<topics::TopicMessagesListResponse>(d));
                   }});
    ops.push_back({"/topics/GetPresences", "Kelvra.TopicsService",
                   "topic get presence is already running",
                   "Users { UserID: \"u-1\" } Users { UserID: \"u-2\" }",
                   As<topics::GetPresencesRequest>(), [this](Done d) {
                     // The client takes ready-made request entries here rather than plain ids. The
                     // vector starts with two default entries, which are then given their ids in
                     // the order the expected text lists them.
                     std::vector<topics::GetPresencesRequest::Entry> users(2);
                     users[0].set_userid("u-1");
                     users[1].set_userid("u-2");
                     topics.GetPresences(users, To<topics::GetPresencesResponse>(d));
                   }});

    // The device id in the expected text is not an argument of the call, so the client has to add
    // it on its own. The notification type is an argument, yet it does not show up in the request.
    ops.push_back({"/notifications/SetPushToken", "Kelvra.NotificationsService",
                   "set push token is already running",
                   "DeviceID: \"device-0001-abcdef\" PushToken: \"push-token-0123456789\"",
                   As<notifications::SetPushTokenRequest>(), [this](Done d) {
                     notifications.SetPushToken("push-token-0123456789",
                                                notifications::NotificationsTypeFriendRequest,
                                                To<notifications::SetPushTokenResponse>(d));
                   }});
    ops.push_back({"/notifications/GetNotifications", "Kelvra.NotificationsService",
                   "get notifications by user id is already running", "",
                   As<notifications::GetNotificationsRequest>(), [this](Done d) {
                     notifications.GetNotifications(To<notifications::NotificationsResponse>(d));
                   }});
    ops.push_back({"/notifications/ConfirmNotifications", "Kelvra.NotificationsService",
                   "notifications confirm is already running", "NotificationID: \"n-1\"",
                   As<notifications::ConfirmNotificationRequest>(), [this](Done d) {
                     notifications.ConfirmNotification(
                         "n-1", To<notifications::ConfirmNotificationResponse>(d));
                   }});

    // The list of ids becomes one Users entry per id, in the order given. Invite codes in the next
    // row go out as a plain repeated string instead.
    ops.push_back({"/friends/FriendsAdd", "Kelvra.FriendsService", "friends add is already running",
                   "Users { UserID: \"u-1\" } Users { UserID: \"u-2\" }",
                   As<friends::FriendsAddRequest>(), [this](Done d) {
                     friends.FriendsAdd({"u-1", "u-2"}, To<friends::FriendsAddResponse>(d));
                   }});
    ops.push_back({"/friends/FriendsAddByInviteCodes", "Kelvra.FriendsService",
                   "friends add by invite codes is already running",
                   "InviteCodes: \"C1\" InviteCodes: \"C2\"",
                   As<friends::FriendsAddByInviteCodesRequest>(), [this](Done d) {
                     friends.FriendsAddByInviteCodes(
                         {"C1", "C2"}, To<friends::FriendsAddByInviteCodesResponse>(d));
                   }});
    ops.push_back({"/friends/FriendsRemove", "Kelvra.FriendsService",
                   "friends remove is already running", "Users { UserID: \"u-3\" }",
                   As<friends::FriendsRemoveRequest>(), [this](Done d) {
                     friends.FriendsRemove({"u-3"}, To<friends::FriendsRemoveResponse>(d));
                   }});
    ops.push_back(
        {"/friends/FriendsBlock", "Kelvra.FriendsService", "friends block is already running",
         "Users { UserID: \"u-4\" }", As<friends::FriendsBlockRequest>(),
         [this](Done d) { friends.FriendsBlock({"u-4"}, To<friends::FriendsBlockResponse>(d)); }});
    ops.push_back(
        {"/friends/FriendsList", "Kelvra.FriendsService", "friends list is already running",
         "InDetails: true", As<friends::FriendsListRequest>(),
         [this](Done d) { friends.FriendsList(true, To<friends::FriendsListResponse>(d)); }});
    ops.push_back({"/friends/RecentsRemove", "Kelvra.FriendsService",
                   "recents remove is already running", "RecentIDs: \"r-1\"",
                   As<friends::RecentsRemoveRequest>(), [this](Done d) {
                     friends.RecentsRemove({"r-1"}, To<friends::RecentsRemoveResponse>(d));
                   }});
    ops.push_back({"/friends/RecentsList", "Kelvra.FriendsService",
                   "recents list is already running", "", As<friends::RecentsListRequest>(),
                   [this](Done d) { friends.RecentsList(To<friends::RecentsListResponse>(d)); }});

    ops.push_back({"/ratings/GetRatingDistribution", "Kelvra.RatingsService",
                   "get rating distribution is already running", "RatingType: 1 Region: \"US\"",
                   As<ratings::GetRatingDistributionRequest>(), [this](Done d) {
                     ratings.GetRatingDistribution(1, "US",
                                                   To<ratings::GetRatingDistributionResponse>(d));
                   }});
    // The skip count of 4000000000 lies above the signed 32-bit maximum of 2147483647 but below
    // the unsigned one of 4294967295. If it passed through a signed 32-bit value on its way it
    // would become -294967296, and the text would no longer match.
    ops.push_back({"/ratings/GetRatingRecords", "Kelvra.RatingsService",
                   "get rating records is already running",
                   "RatingType: 2 Region: \"US\" SkipRecords: 4000000000 Limit: 20 "
                   "PrevResultsOnly: true",
                   As<ratings::GetRecordsRequest>(), [this](Done d) {
                     // The arguments run type, skip, limit, region and handler, with the flag for
                     // PrevResultsOnly after the handler. Skip and limit are both numbers, so
                     // swapping them would compile and show only in the compared text.
                     ratings.GetRatingRecords(2, 4000000000u, 20, "US",
                                              To<ratings::GetRecordsResponse>(d), true);
                   }});
    ops.push_back({"/ratings/GetRatingRecordsForDivision", "Kelvra.RatingsService",
                   "get records for division is already running",
                   "RatingType: 1 Region: \"DE\" Division: 3 Limit: 10",
                   As<ratings::GetRecordsForDivisionRequest>(), [this](Done d) {
                     // The division comes before the limit and the region last: 1, 3, 10, "DE"
                     // must be sent as rating type 1, division 3 and limit 10.
                     ratings.GetRecordsForDivision(1, 3, 10, "DE",
                                                   To<ratings::GetRecordsResponse>(d));
                   }});
    // The user id is not passed to the call but expected from the session. It is copied into the
    // row when Ops() runs, so the session's user must not change between building the table and
    // making the call.
    ops.push_back({"/ratings/GetRatingRecordsHaystack", "Kelvra.RatingsService",
                   "get records haystack is already running",
                   "RatingType: 3 Region: \"US\" UserID: \"" + session.userId + "\" Limit: 10",
                   As<ratings::GetRecordsHaystackRequest>(), [this](Done d) {
                     ratings.GetRecordsHaystack(3, 10, "US", To<ratings::GetRecordsResponse>(d),
                                                false);
                   }});
    // This row, like the three rating record rows above it, is answered with a GetRecordsResponse,
    // so the response type alone cannot tell these queries apart.
    // RatingQueriesWithOneAnswerTypeKeepTheirOwnSlots checks that they do not block each other.
    ops.push_back({"/ratings/GetFriendsRatingRecords", "Kelvra.RatingsService",
                   "get friends records is already running",
                   "RatingType: 1 Region: \"US\" SocialType: \"google\" SocialIDs: \"s-1\" "
                   "SocialIDs: \"s-2\"",
                   As<ratings::GetFriendsRatingRecordsRequest>(), [this](Done d) {
                     ratings.GetFriendsRatingsRecords(1, "US", "google", {"s-1", "s-2"},
                                                      To<ratings::GetRecordsResponse>(d));
                   }});
    return ops;
  }

  // Answers whatever the clients queued on their own (a self list after a
  // create) so the next case starts from an empty queue.
  void Drain() {
    // Answering a follow-up may queue another one, hence the loop. The limit of ten rounds keeps a
    // client that queues without end from hanging the test.
    for (int i = 0; i < 10 && !worker.IsEmpty(); ++i) {
      Frame();
      Answer(200);
    }
  }
};

TEST_F(SocialServicesTest, EveryCallTakesItsRouteAndRequestAndAnswersItsCallback) {
  // The table returned by Ops() is a temporary, but a range-based for keeps it alive until the
  // loop ends, so op stays valid throughout the body.
  for (const Op& op : Ops()) {
    SCOPED_TRACE(op.route);
    // The count before the call doubles as the index of the container the call will create: with 5
    // calls made so far, the new one is socketContainers[5].
    const size_t before = Calls();
    std::vector<std::pair<int32_t, bool>> results;
    op.call([&](int32_t code, bool hasAnswer) { results.emplace_back(code, hasAnswer); });
    Frame();
    // This must be an ASSERT, because the lines below index the container and would read past the
    // end if the call had not been posted.
    ASSERT_EQ(Calls(), before + 1);
    EXPECT_EQ(Route(before), op.route);
    EXPECT_EQ(op.decode(factory.socketContainers[before].RequestData), op.expected);
    EXPECT_EQ(factory.socketContainers[before].MethodType, "POST");
    Answer(200);
    // Comparing the whole vector checks both the values and that the callback ran exactly once.
    EXPECT_EQ(results, (std::vector<std::pair<int32_t, bool>>{{200, true}}));
    Drain();
  }
}

TEST_F(SocialServicesTest, ASecondCallOfAPendingOperationIsRefusedAtOnce) {
  for (const Op& op : Ops()) {
    SCOPED_TRACE(op.route);
    const size_t before = Calls();
    std::vector<std::string> journal;
    op.call([&](int32_t code, bool hasAnswer) {
      journal.push_back("first " + std::to_string(code) + (hasAnswer ? " answer" : ""));
    });
    // The second call is made before any Frame(), while the first is still waiting. Its callback
    // gets -3 inside the call itself, which is why the journal already holds "second -3" before
    // anything has been posted or answered.
    op.call([&](int32_t code, bool hasAnswer) {
      journal.push_back("second " + std::to_string(code) + (hasAnswer ? " answer" : ""));
    });
    EXPECT_EQ(journal, std::vector<std::string>{"second -3"});
    EXPECT_EQ(LastWarning(op.logger), op.warning);
    Frame();
    // Two calls were started but the count rises by one: the refused call is not kept for later.
    EXPECT_EQ(Calls(), before + 1);
    Answer(200);
    EXPECT_EQ(journal, (std::vector<std::string>{"second -3", "first 200 answer"}));
    // Follow-up work has to go first. Otherwise the Frame() and Answer() for the third call could
    // serve a queued self list instead.
    Drain();
    // The slot is free again.
    op.call([&](int32_t code, bool) { journal.push_back("third " + std::to_string(code)); });
    Frame();
    Answer(200);
    EXPECT_EQ(journal.back(), "third 200");
    Drain();
  }
}

TEST_F(SocialServicesTest, FailedAndMalformedAnswersReachTheCallbackWithoutAnAnswer) {
  std::vector<std::pair<int32_t, bool>> results;
  // Stores the code and whether an answer came, the same pair that To() passes on, but typed for
  // the one client call used here.
  auto record = [&](int32_t code, const friends::FriendsListResponse* answer) {
    results.emplace_back(code, answer != nullptr);
  };
  friends.FriendsList(false, record);
  Frame();
  Answer(400);
  // The same operation can be started again right after the 400, so a failed answer frees the slot
  // as well.
  friends.FriendsList(false, record);
  Frame();
  // Each of these bytes has its top bit set, which in protobuf's varint encoding means that more
  // bytes follow. The first field tag thus never ends and parsing fails. The callback then gets
  // MALFORMED_RESPONSE in place of the 200 the transport reported.
  Answer(200, std::string("\xff\xff\xff", 3));
  EXPECT_EQ(results,
            (std::vector<std::pair<int32_t, bool>>{
                {400, false}, {KelvraLib::Impl::ServiceAbstract::MALFORMED_RESPONSE, false}}));
  // The parse failure is logged by the shared base under its own logger name, not under that of
  // the friends client.
  EXPECT_EQ(logs.EventsOf("Kelvra.ServiceAbstract").back().Msg(), "failed to parse answer");
}

TEST_F(SocialServicesTest, AFinishedCallOfAnotherRouteIsLoggedByEachClient) {
  struct Case {
    KelvraLib::IService* service;
    std::string logger;
    std::string message;
  };
  // The friends client logs the method as a separate field, while the others put it into the
  // message text. The comparison is with the full rendered message, so both forms have to match
  // exactly.
  const std::vector<Case> cases = {
      {&groups, "Kelvra.GroupsService", "{msg=unknown groups method /x/Y}"},
      {&invites, "Kelvra.InvitesService", "{msg=unknown invites method /x/Y}"},
      {&topics, "Kelvra.TopicsService", "{msg=unknown topics method /x/Y}"},
      {&notifications, "Kelvra.NotificationsService", "{msg=unknown notifications method /x/Y}"},
      {&friends, "Kelvra.FriendsService", "{request.Method=/x/Y, msg=unknown friends method}"},
      {&ratings, "Kelvra.RatingsService", "{msg=unknown ratings method /x/Y}"},
  };
  for (const Case& c : cases) {
    StubRequest request("/x/Y");
    // The finished call is handed to the client directly, without going through the worker, so a
    // route that no client sends can be tested at all.
    c.service->Notify(request);
    ASSERT_FALSE(logs.EventsOf(c.logger).empty()) << c.logger;
    EXPECT_EQ(logs.EventsOf(c.logger).back().message, c.message);
  }
}

TEST_F(SocialServicesTest, GroupSlotsStayTakenWhileTheirCallbackRunsOthersAreFreed) {
  std::vector<int32_t> codes;
  groups.GroupsJoin("g-1", [&](int32_t, const groups::GroupsJoinResponse*) {
    // Started from within the callback of the same operation, this inner join is refused with -3
    // because the group client releases its slot only after the callback returns. Code that wants
    // to chain group calls of one kind cannot do so from the callback.
    groups.GroupsJoin("g-2",
                      [&](int32_t c, const groups::GroupsJoinResponse*) { codes.push_back(c); });
  });
  Frame();
  Answer(200);
  EXPECT_EQ(codes, std::vector<int32_t>{-3});
  EXPECT_TRUE(worker.IsEmpty());

  // The invites client frees its slot before it runs the callback, so the same nesting is accepted
  // here. The inner call is queued, posted by the next Frame() and answered with 200, which gives
  // the codes -3 and 200.
  invites.GetProfile([&](int32_t, const invites::GetProfileResponse*) {
    invites.GetProfile([&](int32_t c, const invites::GetProfileResponse*) { codes.push_back(c); });
  });
  Frame();
  Answer(200);
  Frame();
  ASSERT_FALSE(worker.IsEmpty());
  Answer(200);
  EXPECT_EQ(codes, (std::vector<int32_t>{-3, 200}));
}

TEST_F(SocialServicesTest, ACreatedGroupListsTheGroupsAfterItsCallbackAFailedOneDoesNot) {
  std::vector<std::string> journal;
  groups.OnGroupsLoaded().AddListener(storage_, [&](bool) { journal.push_back("loaded"); });
  groups.GroupsCreate("Cooks", "", "", "en", false,
                      [&](int32_t code, const groups::GroupsCreateResponse*) {
                        journal.push_back("created " + std::to_string(code));
                      });
  Frame();
  Answer(200);
  Frame();
  // The second call is the self list that the client starts by itself after a successful create.
  // The journal below shows that the caller hears of the new group before the loaded event is
  // raised.
  ASSERT_EQ(Calls(), 2u);
  EXPECT_EQ(Route(1), "/groups/GroupsSelfList");
  Answer(200);
  EXPECT_EQ(journal, (std::vector<std::string>{"created 200", "loaded"}));

  // One attempt only: a 500 is delivered at once and lists nothing.
  groups.GroupsCreate("Cooks", "", "", "en", false,
                      [&](int32_t code, const groups::GroupsCreateResponse*) {
                        journal.push_back("created " + std::to_string(code));
                      });
  Frame();
  Answer(500);
  EXPECT_EQ(journal.back(), "created 500");
  // Moving the clock and running more frames gives a retry or a self list the chance to appear.
  // The total stays at 3 (create, list, create) and the last call has been posted once.
  clock.AdvanceMs(2000);
  Frame(3);
  EXPECT_EQ(Calls(), 3u);
  EXPECT_EQ(Posts(*factory.Last()), 1);
}

TEST_F(SocialServicesTest, AJoinedPushWhileMembersLoadIsRefusedAndTheFirstAnswerStillFills) {
  std::vector<bool> loads;
  groups.OnGroupsLoaded().AddListener(storage_, [&](bool v) { loads.push_back(v); });
  // The self list names one group, and its answer makes the client start loading that group's
  // members. That load is left unposted, so its slot is taken when the push arrives.
  groups::GroupsSelfListResponse self;
  auto* entry = self.add_groups();
  entry->mutable_group()->set_groupid("g-1");
  (*entry->mutable_group()->mutable_profiles())[1].set_version(2);
  groups.GroupsSelfList();
  Frame();
  Answer(200, self.SerializeAsString());
  events::GroupChanged change;
  change.set_changetype(events::GroupChangedTypeJoined);
  events::Event push;
  push.set_type(events::ETGroupChanged);
  push.set_payload(change.SerializeAsString());
  // The joined push starts a member load of its own, which is refused with -3 at once because the
  // first is pending. The loaded event is therefore raised with false inside Notify().
  groups.Notify(push);
  EXPECT_EQ(loads, std::vector<bool>{false});
  EXPECT_EQ(logs.EventsOf("Kelvra.GroupsService").back().Msg(), "failed to list users in group -3");
  groups::GroupUsersListResponse members;
  members.add_users()->set_userid("u-1");
  // The first member load is posted and answered only now. It was not disturbed by the refused
  // one: it raises the event with true and fills the group with its one member.
  Frame();
  Answer(200, members.SerializeAsString());
  EXPECT_EQ(loads, (std::vector<bool>{false, true}));
  ASSERT_NE(groups.Group(), nullptr);
  EXPECT_EQ(groups.Group()->Members->size(), 1u);
}

TEST_F(SocialServicesTest, TopicsJoinNamesItsTopicByWhatIsGiven) {
  struct Case {
    std::string group, user, room;
    topics::TopicType type;
  };
  // The names given decide the topic type. The first row gives group, user and room together and
  // expects TTDirect, so the user takes precedence. Whatever the type, the three names are sent as
  // they were passed.
  const std::vector<Case> cases = {
      {"g-1", "u-1", "lobby", topics::TTDirect},
      {"g-1", "", "lobby", topics::TTGroup},
      {"", "", "lobby", topics::TTRoom},
  };
  for (const Case& c : cases) {
    topics.TopicsJoin(c.group, c.user, c.room, [](int32_t, const topics::TopicsJoinResponse*) {});
    Frame();
    // The newest call has the index Calls() - 1, which holds for each row even though the count
    // keeps growing.
    const auto sent = Sent<topics::TopicsJoinRequest>(Calls() - 1);
    ASSERT_EQ(sent.topics_size(), 1);
    EXPECT_EQ(sent.topics(0).type(), c.type);
    EXPECT_EQ(sent.topics(0).groupid(), c.group);
    EXPECT_EQ(sent.topics(0).userid(), c.user);
    EXPECT_EQ(sent.topics(0).name(), c.room);
    Answer(200);
  }
  std::vector<int32_t> codes;
  // Pushes 1 when there is an answer and the code otherwise, so the -3 expected below also proves
  // that the answer pointer was null.
  topics.TopicsJoin("", "", "", [&](int32_t code, const topics::TopicsJoinResponse* answer) {
    codes.push_back(answer ? 1 : code);
  });
  EXPECT_EQ(codes, std::vector<int32_t>{-3});
  EXPECT_EQ(LastWarning("Kelvra.TopicsService"), "invalid topics join parameters");
  EXPECT_TRUE(worker.IsEmpty());
  // A join rejected for its parameters must not hold the slot. This valid one is accepted straight
  // after it and completes with 200.
  topics.TopicsJoin("", "", "lobby", [&](int32_t code, const topics::TopicsJoinResponse*) {
    codes.push_back(code);
  });
  Frame();
  Answer(200);
  EXPECT_EQ(codes, (std::vector<int32_t>{-3, 200}));
}

TEST_F(SocialServicesTest, PushedTopicEventsAreRaisedAndBadOnesDropped) {
  std::vector<std::string> seen;
  topics.OnNewTopicMessage().AddListener(
      storage_, [&](const topics::TopicMessage& m) { seen.push_back("message " + m.data()); });
  topics.OnNewTopicPresence().AddListener(storage_, [&](const topics::TopicPresence& p) {
    seen.push_back("presence " + p.topicid() + " " + std::to_string(p.joins_size()));
  });
  // One event object is reused for the pushes below. Type and payload are set separately, so what
  // is not replaced carries over to the next push.
  events::Event push;
  topics::TopicMessage message;
  message.set_topicid("t-1");
  message.set_data("hi there");
  push.set_type(events::ETTopicMessage);
  push.set_payload(message.SerializeAsString());
  topics.Notify(push);
  topics::TopicPresence presence;
  presence.set_topicid("t-2");
  presence.add_joins()->set_userid("u-1");
  push.set_type(events::ETTopicPresence);
  push.set_payload(presence.SerializeAsString());
  topics.Notify(push);
  EXPECT_EQ(seen, (std::vector<std::string>{"message hi there", "presence t-2 1"}));

  push.set_type(events::ETTopicMessage);
  // The first byte announces a length-delimited field, and the second begins a length whose
  // continuation bit promises a further byte that never comes. The payload stays in place for the
  // presence push below, where it fails to parse as well.
  push.set_payload(std::string("\x0a\xff", 2));
  topics.Notify(push);
  EXPECT_EQ(LastWarning("Kelvra.TopicsService"), "topic message does not parse");
  push.set_type(events::ETTopicPresence);
  topics.Notify(push);
  EXPECT_EQ(LastWarning("Kelvra.TopicsService"), "topic presence does not parse");
  // The number in the warning is the enum value of the event type, here 2 for ETNotifications.
  push.set_type(events::ETNotifications);
  topics.Notify(push);
  EXPECT_EQ(LastWarning("Kelvra.TopicsService"), "unsupported event type 2");
  // Still the two entries from the valid pushes, so none of the three rejected ones reached a
  // listener.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SocialServicesTest, PushedNotificationsAreRaisedAndBadOnesDropped) {
  std::vector<int> seen;
  notifications.OnNewNotifications().AddListener(
      storage_, [&](const notifications::NotificationsResponse& r) {
        // Packs two counts into one number, tens for the user's notifications and units for the
        // global ones. One of each gives 1 * 10 + 1 = 11; that this equals the code set on the
        // global entry below is a coincidence.
        seen.push_back(r.notifications_size() * 10 + r.globalnotifications_size());
      });
  notifications::NotificationsResponse pushed;
  pushed.add_notifications()->set_code(2);
  pushed.add_globalnotifications()->set_code(11);
  events::Event push;
  push.set_type(events::ETNotifications);
  push.set_payload(pushed.SerializeAsString());
  notifications.Notify(push);
  // The field claims a length of 5, but a single byte follows, so the message is cut short and
  // does not parse.
  push.set_payload(std::string("\x0a\x05\x01", 3));
  notifications.Notify(push);
  EXPECT_EQ(LastWarning("Kelvra.NotificationsService"), "pushed notifications do not parse");
  push.set_type(events::ETTopicMessage);
  notifications.Notify(push);
  EXPECT_EQ(LastWarning("Kelvra.NotificationsService"), "unsupported event type 3");
  EXPECT_EQ(seen, std::vector<int>{11});
}

TEST_F(SocialServicesTest, ThePushTokenIsSentWhateverItsTypeAndNeverLogged) {
  const std::string token = "push-token-secret-987654";
  std::vector<std::string> sent;
  for (auto type :
       {notifications::NotificationsTypeReserved, notifications::NotificationsTypeCustom}) {
    notifications.SetPushToken(token, type,
                               [](int32_t, const notifications::SetPushTokenResponse*) {});
    // The first call is still pending, so this one takes the refusal path. Its warning is then
    // among the log events searched for the token at the end.
    notifications.SetPushToken(token, type,
                               [](int32_t, const notifications::SetPushTokenResponse*) {});
    Frame();
    sent.push_back(factory.socketContainers.back().RequestData);
    // A failing code brings the error path into the logs too, so the search covers more than the
    // successful case.
    Answer(503);
  }
  // The two requests are byte for byte the same although the types differ, so the type has no
  // influence on what is sent.
  EXPECT_EQ(sent[0], sent[1]);
  EXPECT_EQ(Sent<notifications::SetPushTokenRequest>(0).pushtoken(), token);
  for (const auto& event : logs.Events())
    EXPECT_EQ(event.message.find(token), std::string::npos) << event.message;
}

TEST_F(SocialServicesTest, RatingQueriesWithOneAnswerTypeKeepTheirOwnSlots) {
  std::vector<std::string> journal;
  // The four queries are started without a frame between them, so they are pending together. If
  // any two shared a slot, the later one would put a -3 into the journal instead of 200.
  ratings.GetRatingRecords(
      1, 0, 10, "US", [&](int32_t c, auto*) { journal.push_back("records " + std::to_string(c)); },
      false);
  ratings.GetRecordsHaystack(
      1, 10, "US", [&](int32_t c, auto*) { journal.push_back("haystack " + std::to_string(c)); },
      false);
  ratings.GetRecordsForDivision(1, 2, 10, "US", [&](int32_t c, auto*) {
    journal.push_back("division " + std::to_string(c));
  });
  ratings.GetFriendsRatingsRecords(1, "US", "google", {}, [&](int32_t c, auto*) {
    journal.push_back("friends " + std::to_string(c));
  });
  // Each round posts and answers one call. The expected journal therefore also fixes that they are
  // served in the order they were started.
  for (int i = 0; i < 4; ++i) {
    Frame();
    Answer(200);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"records 200", "haystack 200", "division 200",
                                               "friends 200"}));
}

}  // namespace

namespace {

TEST_F(SocialServicesTest, ACallWithoutCallbackStillHoldsItsSlot) {
  // The slot is tied to the operation and not to the callback, so a null callback still causes the
  // next call to be refused with -3. Answering must skip the missing callback and free the slot,
  // as the third call then shows.
  friends.FriendsList(true, nullptr);
  std::vector<int32_t> codes;
  friends.FriendsList(
      true, [&](int32_t code, const friends::FriendsListResponse*) { codes.push_back(code); });
  EXPECT_EQ(codes, std::vector<int32_t>{-3});
  Frame();
  Answer(200);
  friends.FriendsList(
      true, [&](int32_t code, const friends::FriendsListResponse*) { codes.push_back(code); });
  Frame();
  Answer(200);
  EXPECT_EQ(codes, (std::vector<int32_t>{-3, 200}));
}

}  // namespace
