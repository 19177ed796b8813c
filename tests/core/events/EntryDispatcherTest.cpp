/*
 * Checks a dispatcher that picks a handler by the run-time type of an object and passes it the
 * entry given at registration. Handlers live in a callback storage, so a registration counts only
 * while that storage still holds its callback. The tests cover exact type matching, replacing a
 * dead handler, refusing a second live one, and passing an extra argument through.
 */
#include <gtest/gtest.h>

#include "core/events/EntryDispatcherByObject.h"
#include "core/logging/CapturingAppender.h"

namespace CoreGame {
namespace {

// The virtual destructor makes the type polymorphic, without which a Shape reference could not
// reveal that it refers to a Circle.
struct Shape {
  virtual ~Shape() = default;
};
struct Circle : Shape {
  int radius = 2;
};
struct BigCircle : Circle {};
struct Square : Shape {};

// The storage keeps the callbacks alive; clearing it ends the registrations made with it.
struct Handler {
  WeakCallbacksStorage storage;
  std::vector<std::string> got;
};

TEST(EntryDispatcher, DispatchesExactTypeWithItsEntry) {
  EntryDispatcherByObjectArgs0 dispatcher;
  Handler h;
  auto onCircle = [&h](Circle* c, int entry) {
    h.got.push_back("circle r" + std::to_string(c->radius) + " e" + std::to_string(entry));
  };
  dispatcher.Register<Circle, int>(5, h.storage, onCircle);
  dispatcher.Register<Square, int>(7, h.storage, [&h](Square*, int entry) {
    h.got.push_back("square e" + std::to_string(entry));
  });

  Circle circle;
  Square square;
  BigCircle big;
  Shape& asShape = circle;
  EXPECT_TRUE(dispatcher.TryDispatch(&asShape));  // found by run-time type
  EXPECT_TRUE(dispatcher.TryDispatch(square));
  EXPECT_FALSE(dispatcher.TryDispatch(&big));  // a subtype is not the type
  // A null pointer has no run-time type to look up, so the answer is false and not an exception.
  EXPECT_FALSE(dispatcher.TryDispatch(static_cast<Shape*>(nullptr)));
  EXPECT_EQ(h.got, (std::vector<std::string>{"circle r2 e5", "square e7"}));
}

TEST(EntryDispatcher, DeadHandlerIsNotReportedAsDispatchedAndCanBeReplaced) {
  ScopedLogCapture capture;
  EntryDispatcherByObjectArgs0 dispatcher;
  Handler first, second;
  dispatcher.Register<Circle, int>(1, first.storage,
                                   [&](Circle*, int) { first.got.push_back("first"); });
  Circle circle;
  // Only the callback goes; nothing is unregistered from the dispatcher, yet Circle becomes free
  // for a new handler below.
  first.storage.Clear();
  EXPECT_FALSE(dispatcher.TryDispatch(circle));
  EXPECT_TRUE(first.got.empty());
  // A dead handler is passed over silently, with no warning in the log.
  EXPECT_EQ(capture.Count(), 0u);

  dispatcher.Register<Circle, int>(2, second.storage, [&](Circle*, int e) {
    second.got.push_back("second " + std::to_string(e));
  });
  EXPECT_TRUE(dispatcher.TryDispatch(circle));
  EXPECT_EQ(second.got, std::vector<std::string>{"second 2"});
}

TEST(EntryDispatcher, SecondLiveRegistrationIsRefused) {
  EntryDispatcherByObjectArgs0 dispatcher;
  Handler h;
  dispatcher.Register<Circle, int>(1, h.storage,
                                   [&](Circle*, int e) { h.got.push_back(std::to_string(e)); });
  try {
    dispatcher.Register<Circle, int>(2, h.storage,
                                     [&](Circle*, int e) { h.got.push_back(std::to_string(e)); });
    // Reached only if the duplicate was accepted.
    FAIL();
  } catch (const DuplicateKeyException& e) {
    // The message spells out the full type name, so moving or renaming Circle changes the expected
    // text.
    EXPECT_STREQ(e.what(),
                 "An item with the same key has already been added. Key: CoreGame::(anonymous "
                 "namespace)::Circle");
  }
  Circle circle;
  EXPECT_TRUE(dispatcher.TryDispatch(circle));
  // The refused call left the first registration intact: entry 1 arrives, not 2.
  EXPECT_EQ(h.got, std::vector<std::string>{"1"});
}

TEST(EntryDispatcher, ExtraArgumentReachesHandler) {
  EntryDispatcherByObjectArgs1<std::string> dispatcher;
  Handler h;
  // The delegate is built beforehand and already tied to its storage, so Register takes no storage
  // here. Its arguments come in the order object, entry, extra.
  WeakDelegateArgs3<Circle*, char, std::string> handler(
      h.storage, [&](Circle* c, char entry, const std::string& extra) {
        h.got.push_back(std::string(1, entry) + extra + std::to_string(c->radius));
      });
  dispatcher.Register<Circle, char>('c', handler);
  Circle circle;
  EXPECT_TRUE(dispatcher.TryDispatch(circle, "-extra-"));
  EXPECT_EQ(h.got, std::vector<std::string>{"c-extra-2"});
}

}  // namespace
}  // namespace CoreGame
