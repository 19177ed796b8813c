#include <memory>

#include <gtest/gtest.h>

#include "client_configs_crc/client_saved_pdata.pb.h"
#include "config/config.pb.h"
#include "config_common/conditions.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_reward.pb.h"

namespace {

// Fields a newer schema adds must travel through this client unchanged:
// parse, copy and write give back the unknown bytes after the known ones.
TEST(UnknownFields, SurviveParseCopyAndWrite) {
  // Field 1000, varint 5; field 1001, length-delimited "ab"; field 1002, fixed64.
  const std::string unknown(
      "\xC0\x3E\x05\xCA\x3E\x02"
      "ab"
      "\xD1\x3E\x01\x02\x03\x04\x05\x06\x07\x08",
      18);
  const std::vector<std::unique_ptr<google::protobuf::Message>> prototypes = [] {
    std::vector<std::unique_ptr<google::protobuf::Message>> v;
    v.push_back(std::make_unique<config_game::ConfigGlobal>());
    v.push_back(std::make_unique<config_game::DynamicPrice>());
    v.push_back(std::make_unique<config_common::CompoundCondition>());
    v.push_back(std::make_unique<config::GetMetadataResponse>());
    v.push_back(std::make_unique<client_configs_crc::ClientSavedPdata>());
    return v;
  }();
  for (const auto& proto : prototypes) {
    std::unique_ptr<google::protobuf::Message> m(proto->New());
    ASSERT_TRUE(m->ParseFromString(unknown)) << proto->GetTypeName();
    std::unique_ptr<google::protobuf::Message> copy(m->New());
    copy->CopyFrom(*m);
    EXPECT_EQ(copy->SerializeAsString(), unknown) << proto->GetTypeName();
  }
}

}  // namespace
