#pragma once
// IGameServicesSignIn: the Android game services' sign-in as the social
// provider and the registration use it. Authenticate answers exactly once,
// on the main thread; after a successful answer the local user reports
// authenticated with an ID token and an id. The ID token is a credential:
// never logged. Tests inject a scripted fake.
#include <functional>
#include <string>

namespace KelvraLib {

class IGameServicesSignIn {
 public:
  using AuthenticateCallback = std::function<void(bool success, const std::string& message)>;

  virtual ~IGameServicesSignIn() = default;
  // Configures the platform to hand out an ID token, and initialises it.
  virtual void InitializeWithIdTokenRequest() = 0;
  virtual void EnableDebugLog() = 0;
  virtual void Activate() = 0;
  virtual void Authenticate(AuthenticateCallback callback) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string IdToken() const = 0;
  virtual std::string UserId() const = 0;
  virtual void SignOut() = 0;
};

}  // namespace KelvraLib
