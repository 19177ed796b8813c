#pragma once
// ISession: the installation's identity towards the back end. Calls read
// the session token and config version from it at every post; the socket
// reads the token when it connects; both ask RefreshSession on 403. The
// device and session tokens are credentials: nothing logs them.
// Main thread only.
#include <string>

#include "auth/auth.pb.h"

#include "core/events/IWeakEvent.h"

namespace KelvraLib {

class ISocialDataProvider;

class ISession {
 public:
  virtual ~ISession() = default;

  virtual CoreGame::IWeakEventArgs1<const auth::RegisterResponse&>& OnSessionRegisterEvent() = 0;

  virtual const std::string& SessionToken() const = 0;
  virtual const std::string& DeviceToken() const = 0;
  virtual const std::string& UserID() const = 0;
  virtual const std::string& SocialType() const = 0;
  virtual const std::string& ConfigVersion() const = 0;

  // `socialDataProvider` may be null.
  virtual void InitSession(ISocialDataProvider* socialDataProvider, bool forceRegistration) = 0;
  virtual void RefreshSession() = 0;

  virtual void Dispose() = 0;
};

}  // namespace KelvraLib
