#pragma once
// Helpers shared by the commerce config tests. Their doubles (random source,
// price holder) are the shared ones in tests/support/.
#include <initializer_list>
#include <string>

namespace CommerceTest {

inline std::string Bytes(std::initializer_list<unsigned char> b) {
  return std::string(b.begin(), b.end());
}

}  // namespace CommerceTest
