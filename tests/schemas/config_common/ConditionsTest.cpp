/*
 * Checks how condition messages treat defaults, oneof groups and deep nesting. Small messages are
 * compared with exact wire bytes, and deep trees go through the SchemaSupport helpers for
 * equality, hashing and copying. Each test builds its own messages, so none depends on another.
 */
#include <gtest/gtest.h>

#include "config_common/conditions.pb.h"

#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

namespace {

using config_common::CompoundCondition;
using config_common::Condition;
using config_common::IntCondition;

TEST(Conditions, DefaultsAreWrittenAsNoBytes) {
  Condition none;
  EXPECT_EQ(none.SerializeAsString(), "");
  Condition back;
  ASSERT_TRUE(back.ParseFromString(""));
  EXPECT_EQ(back.Value_case(), Condition::VALUE_NOT_SET);

  IntCondition c;
  // GreaterOrEqual is the zero value of its enum, so setting it explicitly leaves no trace on the
  // wire, just like the zero value below.
  c.set_optype(config_common::GreaterOrEqual);
  c.set_value(0);
  EXPECT_EQ(c.SerializeAsString(), "");
  EXPECT_TRUE(SchemaSupport::MessagesEqual(c, IntCondition()));
}

TEST(Conditions, OneofMembersReplaceEachOther) {
  CompoundCondition c;
  c.mutable_intcondition1()->set_value(3);
  c.mutable_intcondition2()->set_name("Region");
  // Setting the string member clears intcondition1, as both belong to the Condition1 oneof.
  // Condition2 is a separate group and keeps its "Region".
  c.mutable_stringcondition1()->set_value("eu");
  EXPECT_EQ(c.Condition1_case(), CompoundCondition::kStringCondition1);
  EXPECT_FALSE(c.has_intcondition1());
  EXPECT_EQ(c.Condition2_case(), CompoundCondition::kIntCondition2);
  c.set_optype(config_common::OR);
  // 2: {2: "eu"}, 10: OR, 11: {1: "Region"}
  EXPECT_EQ(c.SerializeAsString(), std::string("\x12\x04\x12\x02"
                                               "eu"
                                               "\x50\x02\x5A\x08\x0A\x06Region",
                                               18));
}

// Equality, the hash and the whole-message copy reach the leaf of a deep
// condition tree.
TEST(Conditions, DeepTreesCompareAndCopyDownToTheirLeaf) {
  auto nested = [](int depth, const char* leaf) {
    Condition root;
    CompoundCondition* c = root.mutable_compoundcondition();
    // c steps one level down per pass while root keeps owning the whole tree, so depth 50 gives 51
    // nested compounds with the leaf in the last.
    for (int i = 0; i < depth; ++i)
      c = c->mutable_compoundcondition1();
    c->mutable_stringcondition1()->set_name(leaf);
    return root;
  };
  const Condition deep = nested(50, "Label");
  const Condition otherLeaf = nested(50, "Other");
  EXPECT_FALSE(SchemaSupport::MessagesEqual(deep, otherLeaf));
  EXPECT_NE(SchemaSupport::MessageHash(deep), SchemaSupport::MessageHash(otherLeaf));
  // Same leaf, one level less: the comparison has to notice the shape as well as the text.
  EXPECT_FALSE(SchemaSupport::MessagesEqual(deep, nested(49, "Label")));

  Condition copy;
  SchemaSupport::CopyTopLevelFields(deep, copy, {});
  EXPECT_TRUE(SchemaSupport::MessagesEqual(deep, copy));
  EXPECT_EQ(SchemaSupport::MessageHash(deep), SchemaSupport::MessageHash(copy));
}

}  // namespace
