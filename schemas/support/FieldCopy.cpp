/*
 * Copies or clears chosen top-level fields through reflection, so it works for any message type.
 * Each number is looked up in the descriptor and sent down one of three paths: unknown fields,
 * repeated fields (maps included) or singular fields. Every path first removes or overwrites what
 * the destination holds, so the result never mixes old and new content of a field. The helpers
 * rely on CopyTopLevelFields having checked that both messages share a descriptor and are two
 * distinct objects.
 */
#include "schemas/support/FieldCopy.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "core/Exceptions.h"

namespace SchemaSupport {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::UnknownFieldSet;

void CopyRepeated(const Message& from, Message& to, const FieldDescriptor* f) {
  const Reflection* rf = from.GetReflection();
  const Reflection* rt = to.GetReflection();
  // The Add calls below append, so without this clear the old elements would stay in front of the
  // copied ones.
  rt->ClearField(&to, f);
  const int n = rf->FieldSize(from, f);
  for (int i = 0; i < n; ++i) {
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        rt->AddInt32(&to, f, rf->GetRepeatedInt32(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        rt->AddInt64(&to, f, rf->GetRepeatedInt64(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        rt->AddUInt32(&to, f, rf->GetRepeatedUInt32(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        rt->AddUInt64(&to, f, rf->GetRepeatedUInt64(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        rt->AddDouble(&to, f, rf->GetRepeatedDouble(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        rt->AddFloat(&to, f, rf->GetRepeatedFloat(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        rt->AddBool(&to, f, rf->GetRepeatedBool(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        // Copying by number keeps values the enum does not declare; an enum descriptor exists only
        // for declared ones.
        rt->AddEnumValue(&to, f, rf->GetRepeatedEnumValue(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        rt->AddString(&to, f, rf->GetRepeatedString(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        // Map fields also take this branch, one entry message per pair. The added message starts
        // empty, so merging into it is a plain copy.
        rt->AddMessage(&to, f)->MergeFrom(rf->GetRepeatedMessage(from, f, i));
        break;
    }
  }
}

void CopySingular(const Message& from, Message& to, const FieldDescriptor* f) {
  const Reflection* rf = from.GetReflection();
  const Reflection* rt = to.GetReflection();
  // A proto3 scalar without explicit presence counts as absent at its default. With 0 in `from`
  // and 5 in `to`, the field is cleared and reads 0, the same result as a copy. For a message
  // field the test keeps an absent one from becoming an empty present one.
  if (!rf->HasField(from, f)) {
    rt->ClearField(&to, f);
    return;
  }
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      rt->SetInt32(&to, f, rf->GetInt32(from, f));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      rt->SetInt64(&to, f, rf->GetInt64(from, f));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      rt->SetUInt32(&to, f, rf->GetUInt32(from, f));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      rt->SetUInt64(&to, f, rf->GetUInt64(from, f));
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      rt->SetDouble(&to, f, rf->GetDouble(from, f));
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      rt->SetFloat(&to, f, rf->GetFloat(from, f));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      rt->SetBool(&to, f, rf->GetBool(from, f));
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      rt->SetEnumValue(&to, f, rf->GetEnumValue(from, f));
      break;
    case FieldDescriptor::CPPTYPE_STRING:
      rt->SetString(&to, f, rf->GetString(from, f));
      break;
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      // Clear + MergeFrom: the generic CopyFrom walks the whole destination
      // first in a protobuf built without NDEBUG (as Debian's is).
      Message* dst = rt->MutableMessage(&to, f);
      dst->Clear();
      dst->MergeFrom(rf->GetMessage(from, f));
      break;
    }
  }
}

void CopyUnknown(const Message& from, Message& to, int number) {
  UnknownFieldSet* dst = to.GetReflection()->MutableUnknownFields(&to);
  // Deleting first makes this a replacement. It would also empty the source if both messages were
  // the same object, which the caller rules out.
  dst->DeleteByNumber(number);
  const UnknownFieldSet& src = from.GetReflection()->GetUnknownFields(from);
  // One number can occur several times, as for a repeated field of a newer schema; all occurrences
  // are copied in their order.
  for (int i = 0; i < src.field_count(); ++i) {
    if (src.field(i).number() == number)
      dst->AddField(src.field(i));
  }
}

}  // namespace

void CopyTopLevelFields(const Message& from, Message& to, std::span<const int> fieldNumbers) {
  // Descriptors are compared by address, as one FieldDescriptor is used below with the reflection
  // of both messages. A type of the same name from another descriptor pool is therefore refused
  // too.
  if (from.GetDescriptor() != to.GetDescriptor()) {
    throw CoreGame::ArgumentException(
        "Messages of different types: " + from.GetTypeName() + " and " + to.GetTypeName() + ".",
        "to");
  }
  // Copying onto itself must stop here: the clears that come before each copy would destroy the
  // source.
  if (&from == &to)
    return;
  // An empty list means the whole message, not nothing. A caller that computes the numbers must
  // skip the call when it finds no field to copy.
  if (fieldNumbers.empty()) {
    to.Clear();
    to.MergeFrom(from);
    return;
  }
  const auto* descriptor = to.GetDescriptor();
  // A number listed twice does no harm, since the second pass replaces the field by the same
  // content.
  for (int number : fieldNumbers) {
    const FieldDescriptor* f = descriptor->FindFieldByNumber(number);
    if (f == nullptr) {
      CopyUnknown(from, to, number);
    } else if (f->is_repeated()) {
      CopyRepeated(from, to, f);
    } else {
      CopySingular(from, to, f);
    }
  }
}

// Here an empty list changes nothing, unlike in CopyTopLevelFields, where it selects the whole
// message.
void ClearTopLevelFields(Message& message, std::span<const int> fieldNumbers) {
  const auto* descriptor = message.GetDescriptor();
  const Reflection* r = message.GetReflection();
  for (int number : fieldNumbers) {
    const FieldDescriptor* f = descriptor->FindFieldByNumber(number);
    if (f == nullptr) {
      r->MutableUnknownFields(&message)->DeleteByNumber(number);
    } else {
      r->ClearField(&message, f);
    }
  }
}

}  // namespace SchemaSupport
