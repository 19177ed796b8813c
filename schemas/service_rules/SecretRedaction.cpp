/*
 * Walks a message through reflection and overwrites secret texts in place, so a caller that still
 * needs the real values must pass a copy. Message-typed fields are followed recursively, and
 * IsSecretField decides at each level which text fields to replace.
 */
#include "schemas/service_rules/SecretRedaction.h"

#include <algorithm>
#include <array>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace ServiceRules {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr std::array<std::string_view, 9> kSecretNames = {
    "Receipt",  "SessionToken", "DeviceToken", "SocialToken", "SocialTokenSecret",
    "Password", "PushToken",    "Signature",   "Salt"};

}  // namespace

bool IsSecretField(const FieldDescriptor& field) {
  // Names must match exactly, letter case included. A bytes field never qualifies, whatever its
  // name, since its type is TYPE_BYTES.
  return field.type() == FieldDescriptor::TYPE_STRING &&
         std::find(kSecretNames.begin(), kSecretNames.end(), field.name()) != kSecretNames.end();
}

void RedactSecrets(Message& message) {
  const auto* descriptor = message.GetDescriptor();
  const auto* r = message.GetReflection();
  const std::string redacted(kRedacted);
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    if (field->is_map()) {
      const FieldDescriptor* value = field->message_type()->map_value();
      if (value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
        continue;
      // Reflection shows a map as a repeated list of entry messages. Only the value of an entry is
      // descended into; its key stays readable.
      for (int k = 0; k < r->FieldSize(message, field); ++k) {
        Message* entry = r->MutableRepeatedMessage(&message, field, k);
        RedactSecrets(*entry->GetReflection()->MutableMessage(entry, value));
      }
      continue;
    }
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (field->is_repeated()) {
        for (int k = 0; k < r->FieldSize(message, field); ++k)
          RedactSecrets(*r->MutableRepeatedMessage(&message, field, k));
      } else if (r->HasField(message, field)) {
        // MutableMessage creates an absent message, so without the HasField test the log would
        // show messages that were never sent, and a type that contains itself would recurse
        // without end.
        RedactSecrets(*r->MutableMessage(&message, field));
      }
      continue;
    }
    if (!IsSecretField(*field))
      continue;
    if (field->is_repeated()) {
      for (int k = 0; k < r->FieldSize(message, field); ++k) {
        if (!r->GetRepeatedString(message, field, k).empty())
          r->SetRepeatedString(&message, field, k, redacted);
      }
    } else if (!r->GetString(message, field).empty()) {
      r->SetString(&message, field, redacted);
    }
  }
}

}  // namespace ServiceRules
