#pragma once
// ToBase64: Base64 (standard alphabet, padded) of a byte string, for diagnostic texts.
#include <string>
#include <string_view>

namespace NetIo {

std::string ToBase64(std::string_view bytes);

}  // namespace NetIo
