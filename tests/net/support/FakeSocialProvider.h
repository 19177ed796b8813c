#pragma once
// FakeSocialProvider: hands out the credentials the test sets (none by
// default), at once or when Answer is called (answerAtOnce false).
#include <functional>
#include <optional>
#include <string>

#include "core/events/WeakEvent.h"
#include "net/contracts/ISocialDataProvider.h"

namespace NetTest {

class FakeSocialProvider : public KelvraLib::ISocialDataProvider {
 public:
  CoreGame::IWeakEventArgs3<bool, const std::string&, int64_t>& OnAuthenticateEvent() override {
    return onAuthenticate;
  }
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

  CoreGame::WeakEventArgs3<bool, const std::string&, int64_t> onAuthenticate;
  std::optional<KelvraLib::Impl::SocialData> data;
  bool answerAtOnce = true;
  SocialDataCallback pending;
  int requests = 0;
  int resets = 0;
};

}  // namespace NetTest
