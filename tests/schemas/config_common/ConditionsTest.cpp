#include <gtest/gtest.h>

#include "config_common/conditions.pb.h"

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
  c.set_optype(config_common::GreaterOrEqual);
  c.set_value(0);
  EXPECT_EQ(c.SerializeAsString(), "");
  EXPECT_TRUE(SchemaSupport::MessagesEqual(c, IntCondition()));
}

TEST(Conditions, OneofMembersReplaceEachOther) {
  CompoundCondition c;
  c.mutable_intcondition1()->set_value(3);
  c.mutable_intcondition2()->set_name("Region");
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

TEST(Conditions, DeepTreesRoundTripUntilTheRecursionLimit) {
  auto nested = [](int depth) {
    Condition root;
    CompoundCondition* c = root.mutable_compoundcondition();
    for (int i = 0; i < depth; ++i)
      c = c->mutable_compoundcondition1();
    c->mutable_stringcondition1()->set_name("Label");
    return root;
  };
  const Condition deep = nested(50);
  Condition back;
  ASSERT_TRUE(back.ParseFromString(deep.SerializeAsString()));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(deep, back));
  Condition copy = deep;
  EXPECT_TRUE(SchemaSupport::MessagesEqual(deep, copy));

  EXPECT_FALSE(back.ParseFromString(nested(200).SerializeAsString()));  // default limit 100
}

}  // namespace
