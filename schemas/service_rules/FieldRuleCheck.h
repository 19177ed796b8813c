#pragma once
// The field rules (validator.field options) of a message, evaluated as the
// back end applies them. The client sends without checking; this is for
// tools and tests that must show what a service would refuse.
// - length_gt / length_lt / length_eq: byte length of a string or bytes
//   field, of each element of a repeated one; a singular field at its
//   default (empty) is checked like any other value.
// - int_gt / int_lt: the value of an integer field (each element).
// - repeated_count_min / repeated_count_max: the number of entries.
// - msg_exists: a singular message field is present (not checked on maps).
// Nested messages that are present, repeated message elements and map
// message values are checked too. Each broken rule is reported once per
// offending value as "<full field name>: <rule>", e.g.
// "profiles.ChangeNameRequest.Name: length_gt 3".
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace ServiceRules {

std::vector<std::string> FieldRuleViolations(const google::protobuf::Message& message);

}  // namespace ServiceRules
