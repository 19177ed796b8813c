/*
 * Stores fields in a vector searched from the front, which keeps first-set order and unique keys.
 */
#include "core/logging/LogFieldMap.h"

namespace CoreGame {

void LogFieldMap::Set(std::string_view key, LogValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      // Setting a=1, b=2, then a=3 renders as "{a=3, b=2}".
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer refers into the vector, so adding a new key or clearing the map can leave it
// dangling.
const LogValue* LogFieldMap::Find(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key)
      return &entry.second;
  }
  return nullptr;
}

void LogFieldMap::RenderTo(std::string& out) const {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : entries_) {
    if (!first)
      out += ", ";
    first = false;
    out += key;
    out += '=';
    if (value.IsNull()) {
      out += "(null)";
    } else {
      value.AppendTo(out);
    }
  }
  out += '}';
}

std::string LogFieldMap::Render() const {
  std::string out;
  RenderTo(out);
  return out;
}

}  // namespace CoreGame
