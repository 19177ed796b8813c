#pragma once
// CompetitionTables: the two dictionaries of the competitions config
// ("competitions", config id 44): Competitions by CompetitionTypeID and
// CompetitionDivisions by Division, each filled in payload order.
//
// A key met twice in either list raises DuplicateKeyException; through
// LoadCompetitionsPayload the payload fails with "Error in parsing binary
// stream data for config 'competitions'.". Empty lists give empty tables.
// Points into the ConfigCompetitionTypes it was built from.
#include <cstdint>
#include <string_view>

#include "config_game/config_competitions.pb.h"

#include "schemas/config_rules/CommercePayload.h"
#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

class CompetitionTables {
 public:
  static constexpr std::string_view kConfigName = "competitions";

  CompetitionTables() = default;
  explicit CompetitionTables(const config_game::ConfigCompetitionTypes& config);

  const TaskSystemKeyedIndex<uint32_t, config_game::CompetitionEntry>& Competitions() const {
    return competitions_;
  }
  const TaskSystemKeyedIndex<uint32_t, config_game::CompetitionDivisionEntry>&
  CompetitionDivisions() const {
    return divisions_;
  }

 private:
  TaskSystemKeyedIndex<uint32_t, config_game::CompetitionEntry> competitions_;
  TaskSystemKeyedIndex<uint32_t, config_game::CompetitionDivisionEntry> divisions_;
};

using LoadedCompetitions = CommerceLoaded<config_game::ConfigCompetitionTypes, CompetitionTables>;

LoadedCompetitions LoadCompetitionsPayload(std::string_view bytes);

}  // namespace ConfigRules
