/*
 * Brings a held document root up to date from a received one, by replacing it or by copying its
 * listed top-level fields. The game-base and shared roots share one template, while the group root
 * has its own path without replacement. Both paths end in one helper, which filters the listed
 * numbers and copies through protobuf's generic Message interface.
 */
#include "schemas/pdata_rules/DocumentDiff.h"

#include <vector>

#include <google/protobuf/repeated_field.h>

#include "schemas/support/FieldCopy.h"

namespace PDataRules {
namespace {

template <class ChangedFieldsT>
bool ListsAny(bool present, const ChangedFieldsT& changed) {
  return present && changed.changedfields_size() > 0;
}

void CopyListed(const google::protobuf::RepeatedField<uint32_t>& numbers,
                const google::protobuf::Message& diff,
                google::protobuf::Message& held) {
  // Field numbers are at most 2^29 - 1; a larger listed value names nothing
  // and must not wrap into a valid one.
  std::vector<int> listed;
  listed.reserve(static_cast<size_t>(numbers.size()));
  for (uint32_t n : numbers) {
    if (n >= 1 && n <= static_cast<uint32_t>(google::protobuf::FieldDescriptor::kMaxNumber)) {
      listed.push_back(static_cast<int>(n));
    }
  }
  if (!listed.empty())
    SchemaSupport::CopyTopLevelFields(diff, held, listed);
}

template <class Root>
void ApplyRootDiff(const Root& diff, Root& held) {
  // Applying a document to itself changes nothing, so leave before any field is copied onto
  // itself.
  if (&diff == &held)
    return;
  if (!IsDiff(diff)) {
    // Plain assignment: fields absent from the incoming document vanish from the held one, and
    // ChangedFields and Version are replaced too.
    held = diff;
    return;
  }
  CopyListed(diff.changedfields().changedfields(), diff, held);
}

}  // namespace

bool IsDiff(const pdata::PDataGameBase& message) {
  return ListsAny(message.has_changedfields(), message.changedfields());
}
bool IsDiff(const pdata::PDataShared& message) {
  return ListsAny(message.has_changedfields(), message.changedfields());
}
bool IsDiff(const pdata::PDataGroup& message) {
  return ListsAny(message.has_changedfields(), message.changedfields());
}

void ApplyDiff(const pdata::PDataGameBase& diff, pdata::PDataGameBase& held) {
  ApplyRootDiff(diff, held);
}
void ApplyDiff(const pdata::PDataShared& diff, pdata::PDataShared& held) {
  ApplyRootDiff(diff, held);
}

void ApplyDiff(const pdata::PDataGroup& diff, pdata::PDataGroup& held) {
  // This must not go through ApplyRootDiff, whose replacement branch would overwrite the held
  // group when the list is empty.
  if (&diff == &held || !IsDiff(diff))
    return;
  CopyListed(diff.changedfields().changedfields(), diff, held);
}

}  // namespace PDataRules
