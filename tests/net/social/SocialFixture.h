/*
 * Gives the tests of the social managers one set of services that share a socket, worker and
 * session. Their requests therefore land in one list in the order they are made, whichever service
 * made them, and the helpers read that list by index.
 */
#pragma once
// SocialFixture: the social clients over the scripted carriers of
// CallFixture, in their groups (groups 5, the others 2).
//
//   topics.TopicsList(callback);
//   Frame();                                  // posts
//   EXPECT_EQ(Route(0), "/topics/TopicsList");
//   Answer(200, answer.SerializeAsString());  // delivers
#include <string>

#include "net/groups/GroupsService.h"
#include "net/social/FriendsService.h"
#include "net/social/InvitesService.h"
#include "net/social/NotificationsService.h"
#include "net/social/RatingsService.h"
#include "net/social/TopicsService.h"
#include "tests/net/support/CallFixture.h"

namespace NetTest {

class SocialFixture : public CallFixture {
 protected:
  size_t Calls() const { return factory.socketContainers.size(); }
  const std::string& Route(size_t i) const { return factory.socketContainers.at(i).Method; }
  template <class T>
  T Sent(size_t i) const {
    // A request that does not parse as T fails the test but still returns a message; an index past
    // the last request throws.
    T message;
    EXPECT_TRUE(message.ParseFromString(factory.socketContainers.at(i).RequestData));
    return message;
  }
  std::string LastWarning(std::string_view logger) const {
    auto events = logs.EventsOf(logger);
    // An empty string means the logger wrote nothing. The level is not checked.
    return events.empty() ? std::string() : events.back().Msg();
  }

  KelvraLib::Impl::GroupsService groups{&socket, &worker, &session, 5};
  KelvraLib::Impl::InvitesService invites{&socket, &worker, &session, 2};
  KelvraLib::Impl::TopicsService topics{&socket, &worker, &session, 2};
  KelvraLib::Impl::NotificationsService notifications{&socket, &worker, &session, 2};
  KelvraLib::Impl::FriendsService friends{&socket, &worker, &session, 2};
  KelvraLib::Impl::RatingsService ratings{&socket, &worker, &session, 2};
  // Lives in the base class, so it outlives the managers that derived fixtures declare.
  CoreGame::WeakCallbacksStorage storage_;
};

}  // namespace NetTest
