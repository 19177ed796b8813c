/*
 * Logs through LogManager and reads back the events that arrive at a capturing appender on the
 * root. On the way an event gets its fields, passes the level check of its logger and goes to the
 * appenders of that logger and its ancestors. The repository and the registered factory belong to
 * the whole process: the fixture resets the former around each test, while the latter stays for
 * the rest of the run. Hence the test that registers a factory stands last and first checks the
 * default one.
 */
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "core/logging/ConsoleAppender.h"
#include "core/logging/LogLibContext.h"
#include "core/logging/LogLibFactory.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"

namespace CoreGame {
namespace {

// Resets the back end before the capture below attaches to it.
struct FreshLogConfiguration {
  FreshLogConfiguration() {
    LogLibRepository::Instance().ResetConfiguration();
    // The instant is 2023-11-14 22:13:20.123 UTC with an offset of 120 minutes, which the console
    // layout prints as 00:13:20.123+02:00 on the following day.
    LogLibRepository::Instance().SetTimeSource([] { return LogTime{1700000000123, 120}; });
  }
  ~FreshLogConfiguration() { LogLibRepository::Instance().ResetConfiguration(); }
};

class Logging : public ::testing::Test {
 protected:
  // Declared before `capture` on purpose: members are built in this order and destroyed in
  // reverse, so the capture is gone before the repository is reset again.
  FreshLogConfiguration fresh;
  ScopedLogCapture capture;
};

TEST_F(Logging, PlainCallLogsOnlyMsg) {
  auto log = LogManager::GetLogger("Loader");
  log->Info("Loading started");
  auto events = capture.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].loggerName, "Loader");
  EXPECT_EQ(events[0].level, Level::INFO);
  // A message is the rendered field list, so even a plain call gives a `msg` field in braces and
  // not the bare text.
  EXPECT_EQ(events[0].message, "{msg=Loading started}");
  ASSERT_EQ(events[0].fields.Size(), 1u);
  EXPECT_EQ(events[0].fields.Entries()[0].first, "msg");
  EXPECT_FALSE(events[0].hasException);
  EXPECT_EQ(events[0].time, (LogTime{1700000000123, 120}));
}

TEST_F(Logging, EveryLevelOpUsesItsLevel) {
  auto log = LogManager::GetLogger("Levels");
  std::runtime_error boom("boom");
  log->Debug("d");
  log->Info("i", boom);
  log->WarnFormat("w{0}", {1});
  log->Error("e");
  log->Fatal("f", boom);
  log->FatalFormat("{0}{1}", {"a", 2});
  auto events = capture.Events();
  ASSERT_EQ(events.size(), 6u);
  std::vector<Level> levels;
  for (auto& e : events)
    levels.push_back(e.level);
  EXPECT_EQ(levels, (std::vector<Level>{Level::DEBUG, Level::INFO, Level::WARN, Level::ERROR,
                                        Level::FATAL, Level::FATAL}));
  EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"{msg=d}", "{msg=i}", "{msg=w1}",
                                                          "{msg=e}", "{msg=f}", "{msg=a2}"}));
  // Index 1 is the Info call, which took the error as its second argument. The stored text is the
  // type name, a colon and what().
  EXPECT_TRUE(events[1].hasException);
  EXPECT_EQ(events[1].exceptionText, "std::runtime_error: boom");
}

TEST_F(Logging, WarnFormatFillsPlaceholders) {
  LogManager::GetLogger("Fmt")->WarnFormat("Loaded {0} of {1}", {3, 5});
  ASSERT_EQ(capture.Count(), 1u);
  // Msg() gives the text of the `msg` field alone, without the braces that `message` has.
  EXPECT_EQ(capture.Events()[0].Msg(), "Loaded 3 of 5");
}

TEST_F(Logging, ContextFieldsKeepOrderAndMsgComesLast) {
  auto log = LogManager::GetLogger("Transport");
  log->GetContext()
      ->WithField("request.Method", "/config/GetMetadata")
      .WithField("code", 404)
      .WithField("none", nullptr)
      .Error("failed");
  ASSERT_EQ(capture.Count(), 1u);
  // Fields keep the order in which they were set, not an alphabetical one, and a null value is
  // printed as (null).
  EXPECT_EQ(capture.Events()[0].message,
            "{request.Method=/config/GetMetadata, code=404, none=(null), msg=failed}");
}

TEST_F(Logging, MsgFieldSetEarlierIsReplacedInPlace) {
  auto ctx = LogManager::GetLogger("Ctx")->GetContext();
  // Setting a key again overwrites its value and keeps its place: `msg` stays first although Info
  // supplies it last, and `k` appears once with 2.
  ctx->WithField("msg", "old").WithField("k", 1).WithField("k", 2).Info("new");
  EXPECT_EQ(capture.Events()[0].message, "{msg=new, k=2}");
}

TEST_F(Logging, ContextOfContextIsItselfAndKeepsFields) {
  auto ctx = LogManager::GetLogger("Ctx")->GetContext();
  // The result is ignored because WithField changes the context itself. The field therefore goes
  // with both later calls, and a log call does not use it up.
  ctx->WithField("a", true);
  EXPECT_EQ(ctx->GetContext().get(), ctx.get());
  ctx->GetContext()->Info("one");
  ctx->Warn("two");
  EXPECT_EQ(capture.Messages(),
            (std::vector<std::string>{"{a=True, msg=one}", "{a=True, msg=two}"}));
}

TEST_F(Logging, DisabledLevelReachesNoAppender) {
  auto& repo = LogLibRepository::Instance();
  // Quiet.Child has no level of its own and follows Quiet. The later change to OFF also reaches
  // the logger already in hand, and then even Fatal is dropped.
  repo.GetLogger("Quiet").SetLevel(Level::WARN);
  auto log = LogManager::GetLogger("Quiet.Child");
  EXPECT_FALSE(log->IsInfoEnabled());
  EXPECT_TRUE(log->IsWarnEnabled());
  log->Info("dropped");
  log->GetContext()->WithField("x", 1).Debug("dropped too");
  log->Error("kept");
  EXPECT_EQ(capture.Messages(), std::vector<std::string>{"{msg=kept}"});
  repo.GetLogger("Quiet").SetLevel(Level::OFF);
  EXPECT_FALSE(log->IsFatalEnabled());
  log->Fatal("off");
  EXPECT_EQ(capture.Count(), 1u);
}

TEST_F(Logging, EventsReachAncestorAppendersOnly) {
  ScopedLogCapture kelvra("Kelvra");
  ScopedLogCapture other("Other");
  LogManager::GetLogger("Kelvra.Request")->Info("r");
  LogManager::GetLogger("Other")->Info("o");
  EXPECT_EQ(kelvra.Messages(), std::vector<std::string>{"{msg=r}"});
  EXPECT_EQ(other.Messages(), std::vector<std::string>{"{msg=o}"});
  // The fixture's capture sits on the root and so sees both events, while the two named captures
  // see just their own branch.
  EXPECT_EQ(capture.Count(), 2u);
  // Comparing addresses shows that the parent is the very Kelvra logger held by the repository,
  // not another one of the same name.
  EXPECT_EQ(&LogLibRepository::Instance().GetLogger("Kelvra.Request").Parent()->Name(),
            &LogLibRepository::Instance().GetLogger("Kelvra").Name());
}

TEST_F(Logging, GlobalPropertiesAndThreadNameGoWithEvents) {
  LogLibRepository::Instance().SetGlobalProperty("device", "d1");
  std::thread([] {
    // The name belongs to the thread that sets it, so it is set inside the new thread. The join
    // makes sure the event has arrived before it is read.
    LogLibRepository::SetCurrentThreadName("net");
    LogManager::GetLogger("T")->Info("x");
  }).join();
  auto events = capture.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].threadName, "net");
  EXPECT_EQ(events[0].properties.Render(), "{device=d1}");
}

TEST_F(Logging, ThrowingAppenderNeverReachesCaller) {
  struct Throwing : ILogAppender {
    void DoAppend(const LogEvent&) override { throw std::runtime_error("disk full"); }
  };
  // Added after the fixture's capture, on the same logger. The caller sees no exception, and the
  // capture still holds the event once.
  LogLibRepository::Instance().Root().AddAppender(std::make_shared<Throwing>());
  auto log = LogManager::GetLogger("Safe");
  EXPECT_NO_THROW(log->Error("x"));
  EXPECT_EQ(capture.Count(), 1u);
}

TEST_F(Logging, AppenderLoggingInsideDeliveryDoesNotDeadlock) {
  struct Echo : ILogAppender {
    void DoAppend(const LogEvent&) override { LogManager::GetLogger("Echo")->Info("nested"); }
  };
  // The nested event would come back to this same appender through the root and recurse without
  // end. A log call made during delivery on the same thread is dropped instead, so just the outer
  // message arrives.
  LogLibRepository::Instance().Root().AddAppender(std::make_shared<Echo>());
  LogManager::GetLogger("Outer")->Info("x");
  EXPECT_EQ(capture.Messages(), std::vector<std::string>{"{msg=x}"});
}

TEST_F(Logging, TypeLoggersAreNamedAfterTheType) {
  struct Local {};
  // The namespace separator becomes a dot, which places the type's logger in the dotted hierarchy
  // below CoreGame.
  EXPECT_EQ(LogLibFactory::TypeLoggerName(typeid(LogLibFactory)), "CoreGame.LogLibFactory");
  LogManager::GetLogger<LogLibFactory>()->Info("t");
  EXPECT_EQ(capture.Events()[0].loggerName, "CoreGame.LogLibFactory");
}

TEST_F(Logging, ConsoleLayout) {
  std::ostringstream out;
  LogLibRepository::Instance().GetLogger("Console").AddAppender(
      std::make_shared<ConsoleAppender>(out));
  LogLibRepository::SetCurrentThreadName("main");
  LogManager::GetLogger("Console")->Error("bad", InvalidOperationException("state"));
  // The error follows on its own line and keeps the :: of its C++ type name, unlike loggers named
  // after a type.
  EXPECT_EQ(out.str(),
            "2023-11-15 00:13:20.123+02:00 [main] ERROR Console - {msg=bad}\n"
            "CoreGame::InvalidOperationException: state\n");
}

// Runs once per process: the registered slot cannot be emptied again.
TEST_F(Logging, RegistryAcceptsOneFactory) {
  // Counts the calls and passes them to the base, so the loggers it hands out still write to the
  // capture. The using declaration keeps the other overloads visible, which the override would
  // hide.
  struct Counting : LogLibFactory {
    using LogLibFactory::GetLogger;
    std::unique_ptr<ILog> GetLogger(std::string_view name) override {
      ++calls;
      return LogLibFactory::GetLogger(name);
    }
    int calls = 0;
  };
  // Before registration the default factory serves working loggers.
  LogManager::GetLogger("Early")->Info("early");
  EXPECT_EQ(capture.Count(), 1u);

  auto first = std::make_shared<Counting>();
  LogManager::Registry(first);
  // Registering the same instance again is accepted; a different one throws and leaves the first
  // in place.
  EXPECT_NO_THROW(LogManager::Registry(first));
  try {
    LogManager::Registry(std::make_shared<LogLibFactory>());
    FAIL() << "second factory accepted";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Don't register log factory many times");
  }
  LogManager::GetLogger("Late")->Info("late");
  // The "Early" logger came from the default factory, so just "Late" is counted.
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(capture.Count(), 2u);
}

}  // namespace
}  // namespace CoreGame
