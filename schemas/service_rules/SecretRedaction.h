#pragma once
// Log-safe copies of messages that carry secrets: store receipts, session,
// device and social tokens, passwords, push tokens and the signature parts
// of a Game Center proof. RedactSecrets replaces every non-empty text of a
// secret field by kRedacted, in nested messages, repeated fields and map
// values too; an empty secret stays empty, so a log still shows whether it
// was sent. Other fields and unknown fields are left as they are. A field
// is secret by its name, whichever schema it belongs to.
#include <string_view>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace ServiceRules {

inline constexpr std::string_view kRedacted = "<redacted>";

bool IsSecretField(const google::protobuf::FieldDescriptor& field);

void RedactSecrets(google::protobuf::Message& message);

}  // namespace ServiceRules
