#pragma once
// FakeGameServicesSignIn: the Android game services' sign-in, scripted.
// Every call is journalled; Authenticate keeps its callback until the test
// answers it (Answer), and the local user's state is what the test sets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/social/IGameServicesSignIn.h"

namespace NetTest {

class FakeGameServicesSignIn : public KelvraLib::IGameServicesSignIn {
 public:
  void InitializeWithIdTokenRequest() override { journal.push_back("Initialize(IdToken)"); }
  void EnableDebugLog() override { journal.push_back("EnableDebugLog"); }
  void Activate() override { journal.push_back("Activate"); }
  void Authenticate(AuthenticateCallback callback) override {
    journal.push_back("Authenticate");
    pending.push_back(std::move(callback));
  }
  bool IsAuthenticated() const override { return authenticated; }
  std::string IdToken() const override { return idToken; }
  std::string UserId() const override { return userId; }
  void SignOut() override {
    journal.push_back("SignOut");
    authenticated = false;
  }

  // Answers the oldest authentication; success signs the local user in.
  void Answer(bool success, const std::string& message) {
    ASSERT_FALSE(pending.empty()) << "no authentication to answer";
    AuthenticateCallback callback = std::move(pending.front());
    pending.erase(pending.begin());
    authenticated = success;
    callback(success, message);
  }

  bool authenticated = false;
  std::string idToken = "google-id-token-secret";
  std::string userId = "g-1001";
  std::vector<AuthenticateCallback> pending;
  std::vector<std::string> journal;
};

}  // namespace NetTest
