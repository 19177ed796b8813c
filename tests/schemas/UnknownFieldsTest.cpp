/*
 * Runs the shared unknown-field checks on one empty message of each of five generated types; the
 * helper's trace puts the type name into a failure.
 */
#include <initializer_list>

#include <gtest/gtest.h>

#include "client_configs_crc/client_saved_pdata.pb.h"
#include "config/config.pb.h"
#include "config_common/conditions.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_reward.pb.h"

#include "tests/schemas/UnknownFieldChecks.h"

namespace {

// A config root, a price, a condition tree, the config metadata and the
// saved cache record.
TEST(UnknownFields, TravelThroughOurMessageHelpers) {
  // These serve as prototypes: the helper calls New() on them and leaves the objects themselves
  // unchanged, so const is enough.
  const config_game::ConfigGlobal global;
  const config_game::DynamicPrice price;
  const config_common::CompoundCondition condition;
  const config::GetMetadataResponse metadata;
  const client_configs_crc::ClientSavedPdata saved;
  for (const google::protobuf::Message* prototype :
       std::initializer_list<const google::protobuf::Message*>{&global, &price, &condition,
                                                               &metadata, &saved})
    SchemaTest::ExpectUnknownFieldsTravel(*prototype);
}

}  // namespace
