/*
 * Checks that the competitions payload is parsed and indexed in one step. Competitions and
 * divisions get separate indexes by their own keys, and a duplicate key in either list rejects the
 * whole payload.
 */
#include <gtest/gtest.h>

#include "schemas/config_rules/CompetitionTables.h"

namespace {

using config_game::ConfigCompetitionTypes;

TEST(CompetitionTables, EachListIsIndexedByItsKey) {
  ConfigCompetitionTypes config;
  auto* weekly = config.add_competitions();
  weekly->set_competitiontypeid(4);
  weekly->set_name("weekly");
  (*weekly->mutable_rewardbydivision())[2].set_rewardgrouptypeid(8);
  config.add_competitions()->set_competitiontypeid(1);
  auto* gold = config.add_divisions();
  gold->set_division(2);
  gold->set_name("gold");

  const auto loaded = ConfigRules::LoadCompetitionsPayload(config.SerializeAsString());
  EXPECT_EQ(loaded.Index.Competitions().Size(), 2u);
  EXPECT_EQ(loaded.Index.Competitions().Find(4).name(), "weekly");
  EXPECT_EQ(loaded.Index.Competitions().Find(4).rewardbydivision().at(2).rewardgrouptypeid(), 8u);
  // Entries keeps payload order: id 1 was added second and stays second, although 4 is larger.
  EXPECT_EQ(loaded.Index.Competitions().Entries()[1]->competitiontypeid(), 1u);
  EXPECT_EQ(loaded.Index.CompetitionDivisions().Find(2).name(), "gold");

  // Empty bytes are a valid message with no fields, so loading gives two empty indexes, not an
  // error.
  const auto empty = ConfigRules::LoadCompetitionsPayload("");
  EXPECT_EQ(empty.Index.Competitions().Size(), 0u);
  EXPECT_EQ(empty.Index.CompetitionDivisions().Size(), 0u);
}

TEST(CompetitionTables, ARepeatedKeyInEitherListFailsThePayload) {
  // Both lists go through the same check; the flag is printed on failure to tell which one let a
  // duplicate in.
  for (bool inDivisions : {false, true}) {
    ConfigCompetitionTypes config;
    for (int i = 0; i < 2; ++i) {
      if (inDivisions) {
        config.add_divisions()->set_division(3);
      } else {
        config.add_competitions()->set_competitiontypeid(3);
      }
    }
    try {
      ConfigRules::LoadCompetitionsPayload(config.SerializeAsString());
      FAIL() << inDivisions;
    } catch (const ConfigRules::CommercePayloadException& e) {
      EXPECT_STREQ(e.what(), "Error in parsing binary stream data for config 'competitions'.");
      // The outer message names the config, while the cause keeps the offending key.
      EXPECT_EQ(e.Cause(), "An item with the same key has already been added. Key: 3");
    }
  }
}

}  // namespace
