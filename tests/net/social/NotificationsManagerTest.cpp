/*
 * Checks the two ways notifications reach their manager: pushed through the service as events, or
 * fetched on request. Pushed ones are only passed on, first to the general event and then to the
 * listeners registered for their code, while fetched ones are stored in an own and a global list.
 * Confirming a notification is a separate request with its own event. The fixture writes
 * everything raised to one journal, so the order across events and listeners can be compared.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/social/NotificationsManager.h"
#include "tests/net/social/SocialFixture.h"

namespace {

using Listener = KelvraLib::INotificationsManager::Listener;

class NotificationsManagerTest : public NetTest::SocialFixture {
 protected:
  NotificationsManagerTest() {
    manager.Init();
    manager.OnNewNotification().AddListener(storage_, [this](const notifications::Notification& n) {
      journal.push_back("new " + n.notificationid());
    });
    manager.OnNotificationListUpdated().AddListener(storage_,
                                                    [this] { journal.push_back("list"); });
    manager.OnGlobalNotificationListUpdated().AddListener(storage_,
                                                          [this] { journal.push_back("global"); });
    manager.OnNotificationsConfirmed().AddListener(storage_,
                                                   [this] { journal.push_back("confirmed"); });
    manager.OnNotificationManagerError().AddListener(
        storage_, [this](int32_t code, const std::string& message) {
          journal.push_back("error " + std::to_string(code) + " " + message);
        });
  }
  // Delivers the event to the service directly, so listeners have run by the time Push returns.
  // Order within the list is kept, which the journal checks rely on.
  void Push(std::initializer_list<std::pair<const char*, int32_t>> own,
            std::initializer_list<std::pair<const char*, int32_t>> global = {}) {
    notifications::NotificationsResponse pushed;
    for (const auto& [id, code] : own) {
      auto* n = pushed.add_notifications();
      n->set_notificationid(id);
      n->set_code(code);
    }
    for (const auto& [id, code] : global) {
      auto* n = pushed.add_globalnotifications();
      n->set_notificationid(id);
      n->set_code(code);
    }
    events::Event ev;
    ev.set_type(events::ETNotifications);
    ev.set_payload(pushed.SerializeAsString());
    notifications.Notify(ev);
  }
  // Each call builds a new Listener, but from the same lambda and with the same target. That lets
  // a test unregister with a fresh Tag("group") instead of keeping the one it registered.
  Listener Tag(std::string tag) {
    return Listener(this, [this, tag](const notifications::Notification& n) {
      journal.push_back(tag + " " + n.notificationid());
    });
  }

  KelvraLib::Impl::NotificationsManager manager{&notifications};
  std::vector<std::string> journal;
};

TEST_F(NotificationsManagerTest, PushesGoToTheGeneralEventThenToTheListenersOfTheirCode) {
  manager.RegisterNotificationListener(2, Tag("friend"));
  manager.RegisterNotificationListener(2, Tag("again"));
  // Each notification is finished before the next starts: general event, then its listeners in
  // order of registration. n-3 has code 6, which nobody registered for, so it reaches the general
  // event only, and g-1 reaches nothing despite its code 2.
  Push({{"n-1", 2}, {"n-2", 2}, {"n-3", 6}}, {{"g-1", 2}});
  EXPECT_EQ(journal, (std::vector<std::string>{"new n-1", "friend n-1", "again n-1", "new n-2",
                                               "friend n-2", "again n-2", "new n-3"}));
  journal.clear();
  Push({}, {{"g-2", 2}});
  EXPECT_TRUE(journal.empty());
  // Three own notifications were pushed above, yet the list is empty: pushes are not stored.
  EXPECT_TRUE(manager.Notifications().empty());
  EXPECT_TRUE(manager.GlobalNotifications().empty());
}

TEST_F(NotificationsManagerTest, UnregisteringRemovesTheLastRegistrationOfThatCallback) {
  // Closures of one lambda expression with one target are the same callback.
  manager.RegisterNotificationListener(4, Tag("group"));
  manager.RegisterNotificationListener(4, Tag("group"));
  manager.UnregisterNotificationListener(4, Tag("group"));
  // Nothing is registered for code 5, so this has no effect and leaves the registration under 4
  // alone.
  manager.UnregisterNotificationListener(5, Tag("group"));
  Push({{"n-1", 4}});
  EXPECT_EQ(journal, (std::vector<std::string>{"new n-1", "group n-1"}));
  journal.clear();
  manager.UnregisterNotificationListener(4, Tag("group"));
  Push({{"n-2", 4}});
  EXPECT_EQ(journal, std::vector<std::string>{"new n-2"});
}

TEST_F(NotificationsManagerTest, AThrowingListenerEndsThatPushOnly) {
  manager.RegisterNotificationListener(3, Listener(this, [](const notifications::Notification&) {
                                         throw std::runtime_error("listener broke");
                                       }));
  // The exception stays inside the manager and is logged. n-2 is lost with the rest of the push,
  // not even reaching the general event, so the journal stops at "new n-1".
  EXPECT_NO_THROW(Push({{"n-1", 3}, {"n-2", 3}}));
  EXPECT_EQ(journal, std::vector<std::string>{"new n-1"});
  EXPECT_EQ(logs.EventsOf("Kelvra.NotificationsManager").back().Msg(),
            "notification listener failed");
  Push({{"n-3", 1}});
  EXPECT_EQ(journal.back(), "new n-3");
}

TEST_F(NotificationsManagerTest, AFetchStoresBothListsAndFailuresAreReported) {
  notifications::NotificationsResponse answer;
  answer.add_notifications()->set_notificationid("n-1");
  answer.add_globalnotifications()->set_notificationid("g-1");
  answer.add_globalnotifications()->set_notificationid("g-2");
  manager.GetNotifications();
  Frame();
  Answer(200, answer.SerializeAsString());
  // Both lists raise their event on one reply, the global one first.
  EXPECT_EQ(journal, (std::vector<std::string>{"global", "list"}));
  EXPECT_EQ(manager.Notifications().size(), 1u);
  EXPECT_EQ(manager.GlobalNotifications().size(), 2u);
  journal.clear();

  manager.GetNotifications();
  Frame();
  Answer(400);
  EXPECT_EQ(journal,
            std::vector<std::string>{"error 400 erorr while getting notifications. code 400"});
  // The failed fetch leaves the stored list as it was.
  EXPECT_EQ(manager.Notifications().size(), 1u);
  journal.clear();

  manager.ConfirmNotification("n-1");
  // Refused with -3 while the first confirmation is waiting, which is why the error stands before
  // "confirmed" in the journal.
  manager.ConfirmNotification("n-1");
  Frame();
  EXPECT_EQ(Route(Calls() - 1), "/notifications/ConfirmNotifications");
  Answer(200);
  EXPECT_EQ(journal, (std::vector<std::string>{"error -3 failed to confirm notification. code -3",
                                               "confirmed"}));
  EXPECT_EQ(logs.EventsOf("Kelvra.NotificationsManager").back().Msg(),
            "failed to confirm notification. code -3");
}

TEST_F(NotificationsManagerTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
  auto gone = std::make_unique<KelvraLib::Impl::NotificationsManager>(&notifications);
  int raised = 0;
  gone->OnNotificationListUpdated().AddListener(storage_, [&] { ++raised; });
  gone->GetNotifications();
  // Destroys the manager while its request is waiting. The service lives on and still takes the
  // reply, so the manager's callback must not run on the destroyed object.
  gone.reset();
  Frame();
  Answer(200);
  EXPECT_EQ(raised, 0);
  // The request is still completed and leaves the worker; only its result is dropped.
  EXPECT_TRUE(worker.IsEmpty());
}

}  // namespace
