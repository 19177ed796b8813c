#pragma once
// FakeSocialProvider: hands out the credentials the test sets (none by
// default), at once or when Answer is called (answerAtOnce false).
#include <functional>
#include <optional>

#include "core/events/WeakEvent.h"
#include "net/contracts/ISocialDataProvider.h"

namespace NetTest {

class FakeSocialProvider : public KelvraLib::ISocialDataProvider {
 public:
  CoreGame::IWeakEventArgs1<bool>& OnAuthenticateEvent() override { return onAuthenticate; }
  void Reset() override { ++resets; }
  void InitSocialData(SocialDataCallback callback) override {
    ++requests;
    if (answerAtOnce)
      callback(data);
    else
      pending = std::move(callback);
  }
  void Answer() {
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback)
      callback(data);
  }

  CoreGame::WeakEventArgs1<bool> onAuthenticate;
  std::optional<KelvraLib::Impl::SocialData> data;
  bool answerAtOnce = true;
  SocialDataCallback pending;
  int requests = 0;
  int resets = 0;
};

}  // namespace NetTest
