#pragma once
// Whole-field copy and clear of a message's top-level fields, chosen by
// field number, through reflection. This is the rule of document diffs and
// of preparing documents for comparison:
// - CopyTopLevelFields replaces each named field of `to` by the one of
//   `from` (a field absent in `from` ends absent in `to`; a list or map is
//   replaced, not merged); an empty list of numbers replaces the whole
//   message.
// - ClearTopLevelFields resets each named field to its default / absent.
// A number the schema does not declare addresses the unknown fields with
// that number, so data of a newer schema is carried the same way. Numbers
// that name nothing are ignored. Both messages must be of the same type
// (ArgumentException otherwise).
#include <initializer_list>
#include <span>

namespace google::protobuf {
class Message;
}

namespace SchemaSupport {

void CopyTopLevelFields(const google::protobuf::Message& from,
                        google::protobuf::Message& to,
                        std::span<const int> fieldNumbers);
inline void CopyTopLevelFields(const google::protobuf::Message& from,
                               google::protobuf::Message& to,
                               std::initializer_list<int> fieldNumbers) {
  CopyTopLevelFields(from, to, std::span<const int>(fieldNumbers.begin(), fieldNumbers.size()));
}

void ClearTopLevelFields(google::protobuf::Message& message, std::span<const int> fieldNumbers);
inline void ClearTopLevelFields(google::protobuf::Message& message,
                                std::initializer_list<int> fieldNumbers) {
  ClearTopLevelFields(message, std::span<const int>(fieldNumbers.begin(), fieldNumbers.size()));
}

}  // namespace SchemaSupport
