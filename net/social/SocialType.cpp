#include "net/social/SocialType.h"

namespace KelvraLib::Impl {

std::string SocialTypesConsts::ToSocialTypeString(SocialType type) {
  switch (type) {
    case SocialType::Undefined:
      return "undefined";
    case SocialType::Facebook:
      return "facebook";
    case SocialType::Twitter:
      return "twitter";
    case SocialType::Steam:
      return "steam";
    case SocialType::GameCenter:
      return "gamecenter";
    case SocialType::Google:
      return "google";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace KelvraLib::Impl
