#pragma once
// Fields a newer schema adds must travel through this client's own message
// helpers unchanged. For one message type, with three fields it does not
// declare (1000 varint, 1001 "ab", 1002 fixed64): equality and the hash tell
// it from the empty message, a whole-message copy by field numbers carries
// all three, a copy of number 1001 alone carries that one, and clearing 1000
// and 1002 leaves that one.
#include <memory>
#include <string>

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

namespace SchemaTest {

inline const std::string& UnknownFieldBytes() {
  static const std::string bytes(
      "\xC0\x3E\x05\xCA\x3E\x02"
      "ab"
      "\xD1\x3E\x01\x02\x03\x04\x05\x06\x07\x08",
      18);
  return bytes;
}

inline void ExpectUnknownFieldsTravel(const google::protobuf::Message& prototype) {
  const std::string& unknown = UnknownFieldBytes();
  const std::string field1001(
      "\xCA\x3E\x02"
      "ab",
      5);
  SCOPED_TRACE(prototype.GetTypeName());
  std::unique_ptr<google::protobuf::Message> m(prototype.New());
  ASSERT_TRUE(m->ParseFromString(unknown));
  std::unique_ptr<google::protobuf::Message> empty(prototype.New());
  EXPECT_FALSE(SchemaSupport::MessagesEqual(*m, *empty));
  EXPECT_NE(SchemaSupport::MessageHash(*m), SchemaSupport::MessageHash(*empty));

  std::unique_ptr<google::protobuf::Message> whole(prototype.New());
  SchemaSupport::CopyTopLevelFields(*m, *whole, {});
  EXPECT_EQ(whole->SerializeAsString(), unknown);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(*whole, *m));

  std::unique_ptr<google::protobuf::Message> one(prototype.New());
  SchemaSupport::CopyTopLevelFields(*m, *one, {1001});
  EXPECT_EQ(one->SerializeAsString(), field1001);

  SchemaSupport::ClearTopLevelFields(*whole, {1000, 1002});
  EXPECT_EQ(whole->SerializeAsString(), field1001);
}

}  // namespace SchemaTest
