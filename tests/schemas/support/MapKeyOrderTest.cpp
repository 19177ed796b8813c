/*
 * Reads the keys of a map field straight from serialised protobuf bytes, in the order in which
 * they first appear. A parsed map can't supply this, because its iteration order is undefined, so
 * the walker takes the raw bytes and the descriptor of the field. The tests build entries by hand
 * or through the serialiser and compare the key lists. Damaged bytes and a wrong field or key type
 * are reported as errors.
 */
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include "config/config.pb.h"
#include "config_game/config_game.pb.h"

#include "core/Exceptions.h"
#include "schemas/support/MapKeyOrder.h"

namespace {

using SchemaSupport::MapKeysInWireOrder;

// Tag and length take one byte each, which is valid only for field numbers up to 15 and bodies up
// to 127 bytes. Bodies given as literals end at the first zero byte, so they must not contain one.
std::string Entry(uint8_t fieldTag, std::string body) {
  return std::string(1, static_cast<char>(fieldTag)) +
         std::string(1, static_cast<char>(body.size())) + body;
}

TEST(MapKeyOrder, UnsignedKeysInFirstAppearanceOrder) {
  // In an entry, 08 introduces the key and 10 the value. The third entry has its value before its
  // key, and the last has no value, so the walker can't rely on a fixed layout.
  const auto* crcs = config::GetMetadataResponse::descriptor()->FindFieldByName("CRCs");
  // Version "v", then CRCs entries 46, 2, 46 again, 7; field 4 in between.
  std::string bytes = std::string("\x0A\x01v", 3) + Entry(0x12, "\x08\x2E\x10\x01") +
                      Entry(0x12, "\x08\x02\x10\x05") + std::string("\x22\x01x", 3) +
                      Entry(0x12, "\x10\x09\x08\x2E") + Entry(0x12, "\x08\x07");
  EXPECT_EQ(MapKeysInWireOrder<uint32_t>(bytes, *crcs), (std::vector<uint32_t>{46, 2, 7}));

  config::GetMetadataResponse parsed;
  ASSERT_TRUE(parsed.ParseFromString(bytes));
  EXPECT_EQ(parsed.crcs().at(46),
            9u);  // the parser keeps the last value, the walker the first place
}

TEST(MapKeyOrder, StringKeysAndMissingKey) {
  const auto* lifetimes =
      config_game::NotificationsSettings::descriptor()->FindFieldByName("NotificationsLifeTimes");
  // The second entry has only a value. Its key then counts as the default, an empty string, and
  // keeps its place between the others.
  std::string bytes = Entry(0x0A, "\x0A\x03zed\x10\x01") + Entry(0x0A, "\x10\x02") +
                      Entry(0x0A,
                            "\x0A\x01"
                            "a");
  EXPECT_EQ(MapKeysInWireOrder<std::string>(bytes, *lifetimes),
            (std::vector<std::string>{"zed", "", "a"}));
}

TEST(MapKeyOrder, MatchesWhatTheSerialiserWrote) {
  config_game::NotificationsSettings s;
  (*s.mutable_notificationslifetimes())["b"] = 1;
  (*s.mutable_notificationslifetimes())["a"] = 2;
  std::string bytes;
  google::protobuf::io::StringOutputStream out(&bytes);
  {
    // The inner scope destroys the coded stream before the bytes are read, since it may still hold
    // unflushed output until then.
    google::protobuf::io::CodedOutputStream coded(&out);
    // Deterministic output sorts map keys, so "a" comes first although "b" was inserted first.
    coded.SetSerializationDeterministic(true);
    s.SerializeToCodedStream(&coded);
  }
  const auto* f =
      config_game::NotificationsSettings::descriptor()->FindFieldByName("NotificationsLifeTimes");
  EXPECT_EQ(MapKeysInWireOrder<std::string>(bytes, *f), (std::vector<std::string>{"a", "b"}));
}

TEST(MapKeyOrder, BadInputIsAClearError) {
  const auto* crcs = config::GetMetadataResponse::descriptor()->FindFieldByName("CRCs");
  // The entry claims five bytes, and in the next check two, with only one left in each.
  EXPECT_THROW(MapKeysInWireOrder<uint32_t>(std::string("\x12\x05\x08", 3), *crcs),
               CoreGame::Exception);
  EXPECT_THROW(MapKeysInWireOrder<uint32_t>(std::string("\x12\x02\x08", 3), *crcs),
               CoreGame::Exception);
  // The input is empty, so the error can only come from the arguments: string keys asked of a map
  // with unsigned ones, then a field that isn't a map. With matching arguments, empty input simply
  // gives no keys.
  EXPECT_THROW(MapKeysInWireOrder<std::string>("", *crcs), CoreGame::ArgumentException);
  const auto* version = config::GetMetadataResponse::descriptor()->FindFieldByName("Version");
  EXPECT_THROW(MapKeysInWireOrder<std::string>("", *version), CoreGame::ArgumentException);
  EXPECT_TRUE(MapKeysInWireOrder<uint32_t>("", *crcs).empty());
}

}  // namespace
