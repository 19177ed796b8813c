#pragma once
// SocialData: the credentials of one social account as a social platform
// hands them out. The token is a credential: never logged.
#include <optional>
#include <string>
#include <utility>

#include "auth/auth.pb.h"

namespace KelvraLib::Impl {

class SocialData {
 public:
  SocialData(std::string socialType,
             std::string socialToken,
             std::string socialUserId,
             std::optional<auth::GameCenter> gc = std::nullopt)
      : socialType_(std::move(socialType)),
        socialUserId_(std::move(socialUserId)),
        socialToken_(std::move(socialToken)),
        gc_(std::move(gc)) {}

  const std::string& SocialType() const { return socialType_; }
  const std::string& SocialUserId() const { return socialUserId_; }
  const std::string& SocialToken() const { return socialToken_; }
  const std::optional<auth::GameCenter>& GC() const { return gc_; }

 private:
  std::string socialType_;
  std::string socialUserId_;
  std::string socialToken_;
  std::optional<auth::GameCenter> gc_;
};

}  // namespace KelvraLib::Impl
