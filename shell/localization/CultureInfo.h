#pragma once
// CultureInfo: the number formats of a language. GetCultureInfo knows a
// small set of neutral cultures by their language code ("ru"), also with a
// region or script ("ru-RU", "zh-Hans"); an unknown name gives nullopt.
// Invariant() is the process's own culture: "." decimals, "," groups.
#include <optional>
#include <string>
#include <string_view>

namespace Kelvra::Game {

struct CultureInfo {
  std::string Name;
  std::string NumberDecimalSeparator = ".";
  std::string NumberGroupSeparator = ",";

  static const CultureInfo& Invariant();
  static std::optional<CultureInfo> GetCultureInfo(std::string_view name);

  friend bool operator==(const CultureInfo&, const CultureInfo&) = default;
};

}  // namespace Kelvra::Game
