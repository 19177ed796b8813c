/*
 * Guards the numeric values of the config_common enums, which are what gets stored and sent, so
 * that renumbering, removing or reordering a value fails here. The tests read enum descriptors,
 * partly through the Numbers helper, and compare them with literal lists or single constants. The
 * last test checks that the descriptors sit in protobuf's generated pool under the expected file
 * path and package.
 */
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "config_common/config_ads.pb.h"
#include "config_common/config_initial_data.pb.h"
#include "config_common/config_ladder_divisions.pb.h"
#include "config_common/config_local_missions.pb.h"
#include "config_common/config_logs.pb.h"
#include "config_common/config_offers.pb.h"
#include "config_common/config_ratings.pb.h"
#include "config_common/config_requests.pb.h"
#include "config_common/config_tutorial.pb.h"
#include "config_common/config_ui_data.pb.h"
#include "config_common/config_violations.pb.h"
#include "config_common/custom_errors.pb.h"
#include "config_common/state_bitmask.pb.h"

namespace {

// Returns the numbers in declaration order, not sorted, so comparing the result with a list checks
// order, gaps and count at once.
std::vector<int> Numbers(const google::protobuf::EnumDescriptor* e) {
  std::vector<int> n;
  for (int i = 0; i < e->value_count(); ++i)
    n.push_back(e->value(i)->number());
  return n;
}

// The skipped numbers are 4, 9, 10, 11, 13, 20, 21, 28 and 36. A new value that takes one of them,
// or is added at the end, needs the list changed too.
TEST(Enumerations, ConfigIdsHaveTheirGaps) {
  EXPECT_EQ(Numbers(config_common::ConfigDataType_descriptor()),
            (std::vector<int>{0,  1,  2,  3,  5,  6,  7,  8,  12, 14, 15, 16, 17,
                              18, 19, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33,
                              34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46}));
  EXPECT_EQ(config_common::ConfigDataType_Name(config_common::Invites), "Invites");
  EXPECT_EQ(config_common::GraphicTiers, 46);
}

TEST(Enumerations, LogOpIsDenseAndLogAssetHasGaps) {
  const auto* logOp = config_common::LogOp_descriptor();
  // This has to be an ASSERT: the loop below indexes up to 53, and value(i) must not be called
  // past the end of a shorter enum.
  ASSERT_EQ(logOp->value_count(), 54);
  for (int i = 0; i < 54; ++i)
    EXPECT_EQ(logOp->value(i)->number(), i);
  EXPECT_EQ(config_common::Roulettes, 6);
  EXPECT_EQ(config_common::FPS, 48);
  EXPECT_EQ(config_common::LocalNotificationsOff, 53);
  EXPECT_EQ(Numbers(config_common::LogAsset_descriptor()),
            (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 10, 11}));
}

TEST(Enumerations, AnswerCodesAndRequestTypes) {
  EXPECT_EQ(config_common::AuthUserNotFound, 601);
  EXPECT_EQ(config_common::AuthUserBanned, 602);
  EXPECT_EQ(config_common::NetworkNotReachable, 643);
  EXPECT_EQ(Numbers(config_common::HttpCustomError_descriptor()),
            (std::vector<int>{0, 601, 602, 603, 604, 605, 620, 630, 631, 632, 640, 641, 642, 643}));
  const auto req = Numbers(config_common::RequestType_descriptor());
  // The count alone would not show which numbers are skipped, so the gaps are probed one by one
  // below. The figures agree: 0 to 29 is 30 numbers, and without 6, 9 and 10 there are 27.
  EXPECT_EQ(req.size(), 27u);
  for (int missing : {6, 9, 10})
    EXPECT_EQ(config_common::RequestType_IsValid(missing), false);
  EXPECT_EQ(config_common::NewRequestTypeResetTaskGeneration, 29);
  EXPECT_EQ(config_common::TutorialTypeFirstRoulette, 2);
  EXPECT_EQ(config_common::AdsTypeReopenChest, 3);
  EXPECT_EQ(config_common::DivisionTypeWood1, 5);
  EXPECT_EQ(config_common::ConfigABTest, 3);
}

TEST(Enumerations, EveryFileIsRegisteredUnderItsPackagePath) {
  // Building these descriptors loads every enumeration file of the package
  // into the one generated pool: a name clash between two files would abort.
  const std::vector<std::pair<const google::protobuf::EnumDescriptor*, const char*>> files = {
      {config_common::AdsType_descriptor(), "config_common/config_ads.proto"},
      {config_common::ConfigDataType_descriptor(), "config_common/config_initial_data.proto"},
      {config_common::DivisionType_descriptor(), "config_common/config_ladder_divisions.proto"},
      {config_common::LocalMissionGroupType_descriptor(),
       "config_common/config_local_missions.proto"},
      {config_common::LogOp_descriptor(), "config_common/config_logs.proto"},
      {config_common::OfferType_descriptor(), "config_common/config_offers.proto"},
      {config_common::RatingsType_descriptor(), "config_common/config_ratings.proto"},
      {config_common::RequestType_descriptor(), "config_common/config_requests.proto"},
      {config_common::TutorialType_descriptor(), "config_common/config_tutorial.proto"},
      {config_common::UIDataCategoryType_descriptor(), "config_common/config_ui_data.proto"},
      {config_common::ViolationType_descriptor(), "config_common/config_violations.proto"},
      {config_common::HttpCustomError_descriptor(), "config_common/custom_errors.proto"},
      {config_common::StateBitMask_descriptor(), "config_common/state_bitmask.proto"},
  };
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  for (const auto& [e, path] : files) {
    EXPECT_EQ(e->file()->name(), path);
    // Compares pointers, not contents: the pool has to return the very descriptor the enum belongs
    // to. The path is the name by which other .proto files import this one, so moving a file
    // changes it.
    EXPECT_EQ(pool->FindFileByName(path), e->file());
    EXPECT_EQ(e->file()->package(), "config_common");
  }
}

}  // namespace
