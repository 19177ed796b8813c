#pragma once
// ISocialDataProvider: a source of social credentials. InitSocialData calls
// its callback once, on the main thread, with the credentials or none.
// OnAuthenticateEvent reports each platform sign-in: (success, the
// platform's message, milliseconds it took).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/events/IWeakEvent.h"
#include "net/contracts/SocialData.h"

namespace KelvraLib {

class ISocialDataProvider {
 public:
  using SocialDataCallback = std::function<void(std::optional<Impl::SocialData>)>;

  virtual ~ISocialDataProvider() = default;
  virtual CoreGame::IWeakEventArgs3<bool, const std::string&, int64_t>& OnAuthenticateEvent() = 0;
  virtual void Reset() = 0;
  virtual void InitSocialData(SocialDataCallback callback) = 0;
};

}  // namespace KelvraLib
