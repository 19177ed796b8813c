/*
 * Gives services a session made of plain fields and counts the calls made to it. Token getters
 * return references to those fields, so a value the test assigns, or one taken over by
 * RefreshSession, is seen by the next read without any event being raised.
 */
#pragma once
// FakeSession: an ISession whose values the test sets. RefreshSession counts
// and, when `nextToken` is set, takes it as the new session token at once.
#include <optional>
#include <string>

#include "core/events/WeakEvent.h"
#include "net/contracts/ISession.h"

namespace NetTest {

class FakeSession : public KelvraLib::ISession {
 public:
  CoreGame::IWeakEventArgs1<const auth::RegisterResponse&>& OnSessionRegisterEvent() override {
    return onRegister;
  }
  const std::string& SessionToken() const override { return sessionToken; }
  const std::string& DeviceToken() const override { return deviceToken; }
  const std::string& UserID() const override { return userId; }
  const std::string& SocialType() const override { return socialType; }
  const std::string& ConfigVersion() const override { return configVersion; }
  void InitSession(KelvraLib::ISocialDataProvider*, bool) override { ++initSessions; }
  void RefreshSession() override {
    ++refreshes;
    // nextToken is not consumed: a second refresh assigns the same token again. While it is empty,
    // a refresh only raises the counter and the old token stays.
    if (nextToken)
      sessionToken = *nextToken;
  }
  void Dispose() override {}

  CoreGame::WeakEventArgs1<const auth::RegisterResponse&> onRegister;
  std::string sessionToken = "session-token-abcdefghijklmnop";
  std::string deviceToken = "device-token-abcdefghijklmnop";
  std::string userId = "00000000-0000-4000-8000-000000000001";
  std::string socialType;
  std::string configVersion;
  std::optional<std::string> nextToken;
  int refreshes = 0;
  int initSessions = 0;
};

}  // namespace NetTest
