#pragma once
// Header names and values from data must not hold CR or LF (a value with a
// line break would add headers of its own). Empty when all are fine, else
// the name of the first refused header.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NetIo {

inline bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

inline std::optional<std::string> RefusedHeader(
    const std::vector<std::pair<std::string, std::string>>& headers) {
  for (const auto& [name, value] : headers) {
    if (HasLineBreak(name) || HasLineBreak(value) || name.empty())
      return name;
  }
  return std::nullopt;
}

}  // namespace NetIo
