/*
 * Checks which calls a logger lets through at a given level, and the exact text of the lines it
 * writes. Each test captures log events in its own scope, calls the logger and reads the events
 * back by logger name or position. The text for exceptions is tested separately as well, because
 * it walks through nested causes.
 */
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "net/logging/BestHttpLogger.h"

namespace {

using ::Kelvra::CoreImpl::Networks::BestHttpLogger;
using NetIo::Loglevels;

// The count is checked before Exception is called, so the single event found afterwards can only
// come from that call.
TEST(BestHttpLoggerTest, ExceptionLevelWritesOnlyExceptions) {
  CoreGame::ScopedLogCapture logs;
  BestHttpLogger logger(Loglevels::Exception);
  logger.Warning("Connection", "slow");
  logger.Error("Connection", "refused");
  logger.Verbose("Connection", "v");
  logger.Information("Connection", "i");
  EXPECT_EQ(logs.Count(), 0u);
  std::runtime_error error("boom");
  logger.Exception("HTTPRequest", "failed", &error);
  const auto events = logs.EventsOf("BestHttpLogger");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].Msg(), "[" + BestHttpLogger::FormattedTime() +
                                 "] Ex [HTTPRequest]: failed - Message: 1: boom   StackTrace: ");
}

TEST(BestHttpLoggerTest, AllLevelWritesWarningsAndErrorsNeverVerbose) {
  CoreGame::ScopedLogCapture logs;
  BestHttpLogger logger(Loglevels::All);
  logger.Verbose("D", "v");
  logger.Information("D", "i");
  logger.Warning("D", "w");
  logger.Error("D", "e");
  const auto events = logs.EventsOf("BestHttpLogger");
  // Four calls leave two events: Verbose and Information write nothing even at the widest level
  // used here.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].level, CoreGame::Level::WARN);
  EXPECT_EQ(events[0].Msg(), "[" + BestHttpLogger::FormattedTime() + "] W [D]: w");
  EXPECT_EQ(events[1].Msg(), "[" + BestHttpLogger::FormattedTime() + "] Err [D]: e");
}

// Each throw_with_nested stores the exception being handled inside the new one. The result is
// request holding connect holding socket, and the chain numbers them from 1 in that order.
TEST(BestHttpLoggerTest, ChainOfNestedExceptionsOutermostFirst) {
  try {
    try {
      try {
        throw std::runtime_error("socket");
      } catch (...) {
        std::throw_with_nested(std::runtime_error("connect"));
      }
    } catch (...) {
      std::throw_with_nested(std::runtime_error("request"));
    }
  } catch (const std::exception& e) {
    EXPECT_EQ(BestHttpLogger::ExceptionChain(&e), "1: request \n2: connect \n3: socket ");
  }
  EXPECT_EQ(BestHttpLogger::ExceptionChain(nullptr), "null");
  CoreGame::ScopedLogCapture logs;
  // Without an exception both the message and the stack trace read null, so the call needs no
  // check by its caller.
  BestHttpLogger(Loglevels::Exception).Exception("X", "m", nullptr);
  EXPECT_NE(logs.Events().at(0).Msg().find("Message: null  StackTrace: null"), std::string::npos);
}

}  // namespace
