// Pushed notification and topic events as the social clients take them: the
// first byte picks the event type, the rest is the payload. A payload that
// parses is raised once, with exactly what was parsed, and reaches the
// notifications manager in full; any other is dropped without an event. No
// input may throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "events/base_events.pb.h"
#include "notifications/notifications.pb.h"
#include "topics/topics.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "net/social/NotificationsManager.h"
#include "net/social/NotificationsService.h"
#include "net/social/TopicsService.h"

using namespace FuzzSupport;

namespace {

// Holds both services, the manager fed by the notifications service, and the counters their
// listeners write; Shared builds it once, so state carries over from one input to the next.
// Listeners of either service write the same raised and last, so one count shows whether anything
// was raised at all. The listeners capture this, so the object must stay at one address.
struct Clients {
  KelvraLib::Impl::NotificationsService notifications{nullptr, nullptr, nullptr, 2};
  KelvraLib::Impl::TopicsService topics{nullptr, nullptr, nullptr, 2};
  KelvraLib::Impl::NotificationsManager manager{&notifications};
  CoreGame::WeakCallbacksStorage storage;
  int raised = 0;
  // Counts single notifications where raised counts whole responses: a response carrying three
  // adds 3 here and 1 there. It is not reset between inputs, so it is compared by difference.
  int handed = 0;
  // May still hold an earlier input's bytes; Expect compares it after checking that raised is 1.
  std::string last;

  Clients() {
    manager.Init();
    manager.OnNewNotification().AddListener(
        storage, [this](const notifications::Notification&) { ++handed; });
    notifications.OnNewNotifications().AddListener(
        storage, [this](const notifications::NotificationsResponse& r) {
          ++raised;
          last = DeterministicBytes(r);
        });
    topics.OnNewTopicMessage().AddListener(storage, [this](const topics::TopicMessage& m) {
      ++raised;
      last = DeterministicBytes(m);
    });
    topics.OnNewTopicPresence().AddListener(storage, [this](const topics::TopicPresence& p) {
      ++raised;
      last = DeterministicBytes(p);
    });
  }
};

Clients& Shared() {
  static Clients clients;
  return clients;
}

// Parses the payload a second time, independently of the service, and uses that result as the
// expected outcome. Call it after Notify, with raised zeroed before.
template <class T>
void Expect(Clients& c, std::string_view payload, int handedBefore) {
  T parsed;
  if (!Parse(payload, parsed)) {
    Check(c.raised == 0, "a payload that does not parse raises nothing");
    return;
  }
  Check(c.raised == 1, "a parsed payload is raised once");
  Check(c.last == DeterministicBytes(parsed), "the event carries what was parsed");
  // Topic events do not pass through the manager, so handedBefore matters for this one type. A
  // response without notifications is still raised once but must add 0.
  if constexpr (std::is_same_v<T, notifications::NotificationsResponse>)
    Check(c.handed - handedBefore == parsed.notifications_size(),
          "every own notification reaches the manager");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  Clients& c = Shared();
  c.raised = 0;
  const int handedBefore = c.handed;
  events::Event ev;
  const uint8_t pick = data[0];
  // For example 5 gives 5 % 4 == 1, a topic message, while 7 leaves remainder 3 and stays type 7.
  // The switch below tests the type and not the pick, so a raw byte that equals one of the three
  // types is still checked as that type.
  const int32_t type = pick % 4 == 0   ? events::ETNotifications
                       : pick % 4 == 1 ? events::ETTopicMessage
                       : pick % 4 == 2 ? events::ETTopicPresence
                                       : static_cast<int32_t>(pick);
  ev.set_type(static_cast<events::EventType>(type));
  const std::string_view payload = Text(data + 1, size - 1);
  ev.set_payload(std::string(payload));
  switch (type) {
    case events::ETNotifications:
      c.notifications.Notify(ev);
      Expect<notifications::NotificationsResponse>(c, payload, handedBefore);
      break;
    case events::ETTopicMessage:
      c.topics.Notify(ev);
      Expect<topics::TopicMessage>(c, payload, handedBefore);
      break;
    case events::ETTopicPresence:
      c.topics.Notify(ev);
      Expect<topics::TopicPresence>(c, payload, handedBefore);
      break;
    // Both services get the foreign type, since either one could wrongly raise it.
    default:
      c.notifications.Notify(ev);
      c.topics.Notify(ev);
      Check(c.raised == 0, "other types raise nothing");
      break;
  }
  return 0;
}
