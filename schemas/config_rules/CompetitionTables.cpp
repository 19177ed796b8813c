/*
 * Builds both competition tables from one parsed message, as the last step of the shared payload
 * loading.
 */
#include "schemas/config_rules/CompetitionTables.h"

namespace ConfigRules {

CompetitionTables::CompetitionTables(const config_game::ConfigCompetitionTypes& config)
    : competitions_(config.competitions(),
                    [](const config_game::CompetitionEntry& e) { return e.competitiontypeid(); }),
      divisions_(config.divisions(),
                 [](const config_game::CompetitionDivisionEntry& e) { return e.division(); }) {}

LoadedCompetitions LoadCompetitionsPayload(std::string_view bytes) {
  // The lambda must take the message by reference: the tables keep pointers into it, and a
  // by-value parameter would leave them dangling.
  return LoadCommercePayload<config_game::ConfigCompetitionTypes>(
      CompetitionTables::kConfigName, bytes,
      [](const config_game::ConfigCompetitionTypes& c) { return CompetitionTables(c); });
}

}  // namespace ConfigRules
