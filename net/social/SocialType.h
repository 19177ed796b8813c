#pragma once
// The social platforms an account can be linked to, and their text form
// (the value's name in lower case: "google", the only one made here).
#include <cstdint>
#include <string>

namespace KelvraLib::Impl {

enum class SocialType : int32_t {
  Undefined = 0,
  Facebook = 1,
  Twitter = 2,
  Steam = 3,
  GameCenter = 4,
  Google = 5,
};

struct SocialTypesConsts {
  static std::string ToSocialTypeString(SocialType type);
};

}  // namespace KelvraLib::Impl
