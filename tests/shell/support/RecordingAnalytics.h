#pragma once
// RecordingAnalytics: an analytics manager that records what it is given,
// rendered as one line per call:
//   "all init_game starting_gems=I:5 ..."      every tracker
//   "backend offer_show item_id=T:lot"          the back end's tracker
//   "property level=3", "screen Main/Main"
// Values carry their kind: T text, I signed, U unsigned, D double.
// `hasBackendTracker` false makes LogBackendEvent refuse (nothing recorded).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/analytics/IAnalyticsManager.h"

namespace ShellTest {

class RecordingAnalytics : public CoreGame::IAnalyticsManager {
 public:
  void LogEvent(std::string_view name, const CoreGame::AnalyticsParams* params) override {
    calls.push_back(Line("all", name, params));
  }
  void SetProperty(std::string_view key, std::string_view value) override {
    calls.push_back("property " + std::string(key) + "=" + std::string(value));
  }
  void SetCurrentScreeen(std::string_view name, std::string_view cls) override {
    calls.push_back("screen " + std::string(name) + "/" + std::string(cls));
  }
  bool LogBackendEvent(std::string_view name, const CoreGame::AnalyticsParams* params) override {
    if (!hasBackendTracker)
      return false;
    calls.push_back(Line("backend", name, params));
    return true;
  }

  static std::string Line(std::string_view to,
                          std::string_view name,
                          const CoreGame::AnalyticsParams* params) {
    std::string line = std::string(to) + " " + std::string(name);
    if (params == nullptr)
      return line;
    for (const auto& [key, value] : *params) {
      line += " " + key + "=";
      std::visit(
          [&line](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
              line += "T:" + v;
            else if constexpr (std::is_same_v<V, int32_t>)
              line += "I:" + std::to_string(v);
            else if constexpr (std::is_same_v<V, uint32_t>)
              line += "U:" + std::to_string(v);
            else
              line += "D:" + std::to_string(v);
          },
          value);
    }
    return line;
  }

  bool hasBackendTracker = true;
  std::vector<std::string> calls;
};

}  // namespace ShellTest
