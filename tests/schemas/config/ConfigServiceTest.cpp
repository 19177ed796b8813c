/*
 * Pins the wire format and the service descriptor of the config schemas, so that a changed field
 * number, field type or method signature fails a test. Messages are filled through generated
 * setters and compared byte for byte with hand-written protobuf encodings, while service facts are
 * read from generated descriptors. The tests share no state and can run in any order.
 */
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "config/config.pb.h"
#include "config_common/gateway.pb.h"
#include "config_common/service_config.pb.h"
#include "validator/validator.pb.h"

namespace {

TEST(ConfigService, EmptyRequestsAreZeroBytes) {
  EXPECT_EQ(config::GetMetadataRequest().SerializeAsString(), "");
  EXPECT_EQ(config::GetTimeRequest().SerializeAsString(), "");
  EXPECT_EQ(config::GetDynamicItemsRequest().SerializeAsString(), "");
}

TEST(ConfigService, StringValuesUseFieldTwo) {
  config_common::StringValues v;
  v.add_values("2");
  // Tag 0x12 is field 2 with wire type 2 (2 << 3 | 2). The literal is split because a hex escape
  // takes in the hex digits that follow it, so an unsplit "2" would become part of \x01.
  EXPECT_EQ(v.SerializeAsString(), std::string("\x12\x01"
                                               "2",
                                               3));
  config_common::QueryParameters q;
  *(*q.mutable_parameters())["items"].add_values() = "7";
  EXPECT_EQ(q.SerializeAsString(), std::string("\x0A\x0C\x0A\x05items\x12\x03\x12\x01"
                                               "7",
                                               14));
}

TEST(ConfigService, MetadataAndItemsWire) {
  config::GetMetadataResponse m;
  m.set_version("v1");
  (*m.mutable_crcs())[2] = 4294967295u;
  m.set_abtag("B");
  EXPECT_EQ(m.SerializeAsString(),
            std::string("\x0A\x02v1\x12\x08\x08\x02\x10\xFF\xFF\xFF\xFF\x0F\x1A\x01"
                        "B",
                        17));

  config::GetConfigResponse r;
  auto* item = r.add_items();
  item->set_id(46);
  // The payload begins with a zero byte, so it and the expected string both need an explicit
  // length.
  item->set_payload(std::string("\x00\x01", 2));
  EXPECT_EQ(r.SerializeAsString(), std::string("\x0A\x06\x08\x2E\x12\x02\x00\x01", 8));
}

TEST(ConfigService, ServiceShapeAndValidationOption) {
  const auto* service =
      config::GetMetadataRequest::descriptor()->file()->FindServiceByName("Config");
  ASSERT_NE(service, nullptr);
  ASSERT_EQ(service->method_count(), 5);
  const auto* getConfig = service->FindMethodByName("GetConfig");
  ASSERT_NE(getConfig, nullptr);
  EXPECT_EQ(getConfig->input_type()->full_name(), "config_common.QueryParameters");
  EXPECT_EQ(getConfig->output_type()->full_name(), "config.GetConfigResponse");
  const auto* version =
      config::GetFullConfigResponse::descriptor()->FindFieldByName("ConfigVersion");
  EXPECT_TRUE(version->options().GetExtension(validator::field).has_length_gt());
}

TEST(ConfigService, ServiceConfigEntryIsNested) {
  config_common::ServiceConfigResponse r;
  auto* e = r.add_configs();
  e->set_tag("t");
  (*e->mutable_crcs())[3] = 1;
  r.set_syncdeadlinetime(-1);
  // A negative varint is sign-extended to 64 bits, so -1 fills ten bytes after tag 0x18.
  EXPECT_EQ(
      r.SerializeAsString(),
      std::string(
          "\x0A\x09\x0A\x01t\x1A\x04\x08\x03\x10\x01\x18\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01",
          22));
}

}  // namespace
