/*
 * Walks a message by reflection and collects a line of text for each field rule it breaks.
 * FieldRuleViolations starts CheckMessage on the root; CheckMessage tests counts and presence,
 * then hands values to CheckValue, which picks the length or integer test by C++ type and goes
 * back to CheckMessage for nested messages. The rules are read from the field descriptors'
 * options, and one output vector travels through the whole recursion, which does not stop at a
 * broken rule.
 */
#include "schemas/service_rules/FieldRuleCheck.h"

#include <cstdint>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "validator/validator.pb.h"

namespace ServiceRules {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The text holds the field's full schema name but no element index or path, so two bad elements of
// one list give two equal lines.
void Report(std::vector<std::string>& out,
            const FieldDescriptor* field,
            const char* rule,
            int64_t bound) {
  out.push_back(field->full_name() + ": " + rule + " " + std::to_string(bound));
}

void CheckLength(std::vector<std::string>& out,
                 const FieldDescriptor* field,
                 const validator::FieldValidator& v,
                 int64_t length) {
  // Bounds are exclusive: with length_gt 3, a length of 3 is reported and 4 passes. The three
  // tests are independent, so one value can give several lines.
  if (v.has_length_gt() && !(length > v.length_gt()))
    Report(out, field, "length_gt", v.length_gt());
  if (v.has_length_lt() && !(length < v.length_lt()))
    Report(out, field, "length_lt", v.length_lt());
  if (v.has_length_eq() && length != v.length_eq())
    Report(out, field, "length_eq", v.length_eq());
}

// Unsigned 64-bit values above INT64_MAX exceed every int64 bound.
void CheckInt(std::vector<std::string>& out,
              const FieldDescriptor* field,
              const validator::FieldValidator& v,
              int64_t value,
              bool beyondInt64) {
  // The flag is tested before value, because the caller passes 0 as value for such numbers: 2^63
  // meets int_gt 5 here and breaks int_lt 10 below.
  if (v.has_int_gt() && !(beyondInt64 || value > v.int_gt()))
    Report(out, field, "int_gt", v.int_gt());
  if (v.has_int_lt() && (beyondInt64 || !(value < v.int_lt())))
    Report(out, field, "int_lt", v.int_lt());
}

void CheckMessage(const Message& message, std::vector<std::string>& out);

// A null v means the field has no rules. Strings and integers are then skipped, but a message is
// still entered, since its own fields may have rules. The index is read for repeated fields only.
void CheckValue(const Message& message,
                const Reflection* r,
                const FieldDescriptor* field,
                int index,
                const validator::FieldValidator* v,
                std::vector<std::string>& out) {
  const bool repeated = field->is_repeated();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: {
      if (!v)
        return;
      // The reference getters may build the string in scratch and return a reference to it, so
      // scratch must live as long as s.
      std::string scratch;
      const std::string& s = repeated
                                 ? r->GetRepeatedStringReference(message, field, index, &scratch)
                                 : r->GetStringReference(message, field, &scratch);
      CheckLength(out, field, *v, static_cast<int64_t>(s.size()));
      return;
    }
    case FieldDescriptor::CPPTYPE_INT32:
      if (v)
        CheckInt(
            out, field, *v,
            repeated ? r->GetRepeatedInt32(message, field, index) : r->GetInt32(message, field),
            false);
      return;
    case FieldDescriptor::CPPTYPE_INT64:
      if (v)
        CheckInt(
            out, field, *v,
            repeated ? r->GetRepeatedInt64(message, field, index) : r->GetInt64(message, field),
            false);
      return;
    case FieldDescriptor::CPPTYPE_UINT32:
      if (v)
        CheckInt(
            out, field, *v,
            repeated ? r->GetRepeatedUInt32(message, field, index) : r->GetUInt32(message, field),
            false);
      return;
    case FieldDescriptor::CPPTYPE_UINT64: {
      if (!v)
        return;
      const uint64_t u =
          repeated ? r->GetRepeatedUInt64(message, field, index) : r->GetUInt64(message, field);
      const bool beyond = u > static_cast<uint64_t>(INT64_MAX);
      CheckInt(out, field, *v, beyond ? 0 : static_cast<int64_t>(u), beyond);
      return;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      CheckMessage(
          repeated ? r->GetRepeatedMessage(message, field, index) : r->GetMessage(message, field),
          out);
      return;
    // Bool, enum and floating-point values end here unchecked.
    default:
      return;
  }
}

void CheckMessage(const Message& message, std::vector<std::string>& out) {
  const auto* descriptor = message.GetDescriptor();
  const Reflection* r = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    const validator::FieldValidator* v = field->options().HasExtension(validator::field)
                                             ? &field->options().GetExtension(validator::field)
                                             : nullptr;
    if (field->is_repeated()) {
      const int count = r->FieldSize(message, field);
      // Map fields are repeated too, so both count bounds cover them. A broken count does not keep
      // the entries below from being checked.
      if (v && v->has_repeated_count_min() && count < v->repeated_count_min())
        Report(out, field, "repeated_count_min", v->repeated_count_min());
      if (v && v->has_repeated_count_max() && count > v->repeated_count_max())
        Report(out, field, "repeated_count_max", v->repeated_count_max());
      if (field->is_map()) {
        // Map entries carry their own key and value fields; only message
        // values have rules of their own to check.
        const FieldDescriptor* value = field->message_type()->map_value();
        if (value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
          continue;
        for (int k = 0; k < count; ++k) {
          const Message& entry = r->GetRepeatedMessage(message, field, k);
          // The value field belongs to the entry type, so it is read through the entry's own
          // reflection; r fits only the outer message.
          CheckMessage(entry.GetReflection()->GetMessage(entry, value), out);
        }
        continue;
      }
      for (int k = 0; k < count; ++k)
        CheckValue(message, r, field, k, v, out);
      continue;
    }
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      // An absent message must not reach CheckValue: GetMessage would return the default instance,
      // its empty fields would be reported, and a type that contains itself would recurse without
      // end.
      if (!r->HasField(message, field)) {
        if (v && v->has_msg_exists() && v->msg_exists())
          out.push_back(field->full_name() + ": msg_exists");
        continue;
      }
    }
    // Singular strings and integers get here without a presence test, so an unset string counts as
    // length 0 and breaks length_gt 0.
    CheckValue(message, r, field, -1, v, out);
  }
}

}  // namespace

std::vector<std::string> FieldRuleViolations(const google::protobuf::Message& message) {
  std::vector<std::string> out;
  CheckMessage(message, out);
  return out;
}

}  // namespace ServiceRules
