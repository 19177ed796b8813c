// The event details' stage bar: how far a score fills it.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schemas/view_rules/EventViewRules.h"

namespace {

using ViewRules::EventStagesFill;

// A start stage, then one stage per threshold; nullopt: a stage whose
// required condition has no token.
config_game::EventType Stages(const std::vector<std::optional<uint32_t>>& thresholds) {
  config_game::EventType event;
  event.add_stagetypes();
  for (const auto& threshold : thresholds) {
    config_game::StageType& stage = *event.add_stagetypes();
    if (threshold.has_value()) {
      auto& token = *stage.mutable_requiredcondition()->add_tokens();
      token.set_tokentypeid("event_score");
      token.set_count(*threshold);
    }
  }
  return event;
}

struct FillCase {
  const char* name;
  std::vector<std::optional<uint32_t>> thresholds;
  int64_t score;
  float fill;
  std::optional<int> stageWithoutToken;
};

TEST(EventStagesFillTest, FillsByTheThresholdsOfTheStages) {
  const float third = 1.0f / 3.0f;
  const std::vector<FillCase> cases{
      // The divisor is the threshold itself: 1/3 + 1/3 * (200 - 100) / 300.
      {"between the first and second stage",
       {100, 300, 600},
       200,
       third + third * 100 / 300,
       std::nullopt},
      {"inside the first stage", {100, 300, 600}, 50, third * 50 / 100, std::nullopt},
      {"exactly on a threshold", {100, 300, 600}, 300, third + third * 200 / 300, std::nullopt},
      {"no score", {100, 300, 600}, 0, 0.0f, std::nullopt},
      {"a negative score", {100, 300, 600}, -40, 0.0f, std::nullopt},
      // The kept formula: the last threshold itself leaves 1/3 * 300 / 600 of
      // its stage open; only a score beyond it fills the bar.
      {"the last threshold", {100, 300, 600}, 600, 2 * third + third * 300 / 600, std::nullopt},
      {"beyond the last stage", {100, 300, 600}, 5000, 1.0f, std::nullopt},
      // Mended: a threshold at or below the one before counts as passed.
      {"a threshold of 0 with no score", {0, 300, 600}, 0, third, std::nullopt},
      {"a threshold equal to the one before",
       {100, 100, 600},
       200,
       2 * third + third * 100 / 600,
       std::nullopt},
      {"a threshold below the one before", {300, 100, 600}, 200, third * 200 / 300, std::nullopt},
      // Mended: a stage without a token ends the walk there.
      {"a stage without a token", {100, std::nullopt, 600}, 200, third, 2},
      {"a first stage without a token", {std::nullopt, 300}, 200, 0.0f, 1},
      {"only the start stage", {}, 200, 0.0f, std::nullopt},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewRules::EventFill got = EventStagesFill(Stages(c.thresholds), c.score);
    EXPECT_TRUE(std::isfinite(got.fill));
    EXPECT_NEAR(got.fill, c.fill, 1e-6f);
    EXPECT_EQ(got.stageWithoutToken, c.stageWithoutToken);
  }
  EXPECT_NEAR(EventStagesFill(Stages({100, 300, 600}), 200).fill, 0.4444f, 1e-4f);
  EXPECT_EQ(EventStagesFill(config_game::EventType{}, 10).fill, 0.0f);
}

}  // namespace
