#pragma once
// MemberPresence: what the static-data reader tells a record's Describe
// about the object it reads: which members the data wrote. A record that
// must tell a member left out from one written with its default value asks
// the visitor it is given (dynamic_cast); other visitors do not answer.
// Main thread only.
#include <string_view>

namespace Engine {

class MemberPresence {
 public:
  virtual bool HasMember(std::string_view name) const = 0;

 protected:
  ~MemberPresence() = default;
};

}  // namespace Engine
