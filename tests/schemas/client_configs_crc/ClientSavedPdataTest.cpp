/*
 * Pins the JSON field names and the exact bytes of two small cache record messages.
 */
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "client_configs_crc/client_saved_pdata.pb.h"
#include "client_configs_crc/configs_crc.pb.h"

namespace {

TEST(ClientCacheRecords, JsonNamesOfTheMixedStyleFields) {
  const auto* d = client_configs_crc::ClientSavedPdata::descriptor();
  EXPECT_EQ(d->FindFieldByName("version")->json_name(), "version");
  EXPECT_EQ(d->FindFieldByName("PdataStream")->json_name(), "PdataStream");
}

TEST(ClientCacheRecords, WireForm) {
  client_configs_crc::ClientSavedPdata s;
  s.set_version(17);
  s.set_pdatastream("{}");
  // 08 is field 1 as a varint, 0x11 is 17; 12 is field 2, then length 2 and the two text bytes,
  // six in all.
  EXPECT_EQ(s.SerializeAsString(), std::string("\x08\x11\x12\x02{}", 6));
  client_configs_crc::ConfigCrcEntry e;
  e.set_crc(5);
  EXPECT_EQ(e.SerializeAsString(), std::string("\x08\x05", 2));  // empty data: a valid empty config
}

}  // namespace
