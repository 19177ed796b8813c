/*
 * Turns a typed event value into text or into the name of its type, both chosen by the alternative
 * the variant holds.
 */
#include "net/analytics/AnalyticParams.h"

#include <charconv>

namespace KelvraLib {

namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same F, whatever
// the locale. Float needs its own instantiation: 0.1f gives "0.1", but widened to double it would
// give "0.10000000149011612".
template <class F>
std::string ShortestText(F value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string AnalyticValueText(const AnalyticValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(uint32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return ShortestText(v); }
    std::string operator()(double v) const { return ShortestText(v); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

std::string_view AnalyticValueTypeName(const AnalyticValue& value) {
  // Indexed by the variant's alternative number, so the order must match AnalyticValue: int32_t is
  // alternative 2 and gives "System.Int32".
  static constexpr std::string_view kNames[] = {"null",          "System.Boolean", "System.Int32",
                                                "System.UInt32", "System.Int64",   "System.Single",
                                                "System.Double", "System.String"};
  return kNames[value.index()];
}

}  // namespace KelvraLib
