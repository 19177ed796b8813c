#pragma once
// LogFieldMap: the message object of one log event, a map from text keys to
// small values that keeps its keys in the order they were first set.
//
// Setting an existing key replaces its value in place (the key keeps its
// position). Rendered as "{key=value, key=value}"; a null value renders as
// "(null)" and an empty map as "{}".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/TextValue.h"

namespace CoreGame {

using LogValue = TextValue;

class LogFieldMap {
 public:
  using Entry = std::pair<std::string, LogValue>;

  void Set(std::string_view key, LogValue value);
  const LogValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  std::string Render() const;
  void RenderTo(std::string& out) const;

  friend bool operator==(const LogFieldMap&, const LogFieldMap&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace CoreGame
