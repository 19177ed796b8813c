#pragma once
// AnalyticParams: the parameters of one analytics event, a map from text keys
// to small typed values that keeps its keys in the order they were first set
// (setting a key again replaces its value in place). AnalyticValue keeps
// int32, uint32 and int64 apart because trackers route by exact type.
// AnalyticValueText gives a value's plain invariant text ("True", "12",
// "0.1", "" for none) and AnalyticValueTypeName its type's name
// ("System.Int32", "null" for none).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KelvraLib {

using AnalyticValue =
    std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, float, double, std::string>;

class AnalyticParams {
 public:
  using Entry = std::pair<std::string, AnalyticValue>;

  AnalyticParams() = default;
  AnalyticParams(std::initializer_list<Entry> entries) {
    for (const auto& e : entries)
      Set(e.first, e.second);
  }

  void Set(std::string_view key, AnalyticValue value) {
    for (auto& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::string(key), std::move(value));
  }
  const AnalyticValue* Find(std::string_view key) const {
    for (const auto& e : entries_) {
      if (e.first == key)
        return &e.second;
    }
    return nullptr;
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }

  friend bool operator==(const AnalyticParams&, const AnalyticParams&) = default;

 private:
  std::vector<Entry> entries_;
};

std::string AnalyticValueText(const AnalyticValue& value);
std::string_view AnalyticValueTypeName(const AnalyticValue& value);

}  // namespace KelvraLib
