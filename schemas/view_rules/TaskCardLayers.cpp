/*
 * Resolves how a sub-task card looks by layering records: the default one, then the group look,
 * then the custom look. ResolveSubTaskRecord produces the merged record together with the key
 * order of its details member. ResolveSubTaskDetailsEntry takes such a record, plus target ids as
 * given by DetailsTargetIds, and lays the matching specific entry over the default one. The key
 * order has to travel with the record, because a parsed protobuf map does not keep it and the last
 * matching key wins.
 */
#include "schemas/view_rules/TaskCardLayers.h"

#include <algorithm>
#include <cctype>

#include "core/Exceptions.h"

namespace ViewRules {
namespace {

using client_view_data::ViewData_SubTask;
using client_view_data::ViewData_SubTaskDetails;
using client_view_data::ViewData_SubTaskDetailsEntry;
using google::protobuf::FieldDescriptor;

const FieldDescriptor* MemberField(int number) {
  return ViewData_SubTask::descriptor()->FindFieldByNumber(number);
}

// Puts `from`'s kind member over `into`'s, through reflection since the
// member is chosen by number.
void CopyMember(const ViewData_SubTask& from, ViewData_SubTask& into, int number) {
  const FieldDescriptor* f = MemberField(number);
  const auto* refl = ViewData_SubTask::GetReflection();
  // The kind members share the Details oneof, so MutableMessage drops a different member already
  // set in the target. CopyFrom then replaces the content instead of merging, so no map keys from
  // a lower layer remain.
  refl->MutableMessage(&into, f)->CopyFrom(refl->GetMessage(from, f));
}

void ApplyRecord(const ViewData_SubTask& layer,
                 const SubTaskKindInfo& kind,
                 const TaskRecordPlace& place,
                 const TaskCardKeyOrder* order,
                 ResolvedSubTask& out) {
  // Buttons override only when the layer sets them, so a lower layer's button shows through
  // otherwise.
  if (layer.has_skipbutton())
    *out.Record.mutable_skipbutton() = layer.skipbutton();
  if (layer.has_gobutton())
    *out.Record.mutable_gobutton() = layer.gobutton();
  // Unlike the buttons, the prefab name is copied unconditionally: a layer with an empty name
  // clears the one below.
  out.Record.set_prefabname(layer.prefabname());
  if (KindMember(layer, kind) != nullptr) {
    CopyMember(layer, out.Record, kind.MemberNumber);
    // The old order belonged to the member just replaced. Without recorded keys it stays empty,
    // and ResolveSubTaskDetailsEntry then falls back to sorted keys.
    out.DetailsKeyOrder.clear();
    if (order != nullptr) {
      if (const auto* keys = order->Keys(place, kind.MemberNumber))
        out.DetailsKeyOrder = *keys;
    }
  }
}

// The parts are views into the argument, so the string must outlive them and stay unmodified.
// Empty pieces are kept: "a,,b" gives three parts, and an empty string gives one empty part.
std::vector<std::string_view> SplitKey(std::string& stripped) {
  std::vector<std::string_view> parts;
  std::string_view rest(stripped);
  while (true) {
    const auto comma = rest.find(',');
    parts.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos)
      break;
    rest.remove_prefix(comma + 1);
  }
  return parts;
}

void PutOver(const std::string& from, std::string* into) {
  if (!from.empty())
    *into = from;
}

}  // namespace

// The first record of the kind wins; later ones with the same name are ignored.
int FindSubTaskRecordIndex(const google::protobuf::RepeatedPtrField<ViewData_SubTask>& records,
                           std::string_view kindName) {
  for (int i = 0; i < records.size(); ++i) {
    if (records.Get(i).subtasktype() == kindName)
      return i;
  }
  return -1;
}

const ViewData_SubTaskDetails* KindMember(const ViewData_SubTask& record,
                                          const SubTaskKindInfo& kind) {
  // MemberNumber 0 marks a kind without a details member. Otherwise the record must currently hold
  // exactly this kind's member, so a null result also covers a record filled for another kind.
  if (kind.MemberNumber == 0 || static_cast<int>(record.Details_case()) != kind.MemberNumber)
    return nullptr;
  return &static_cast<const ViewData_SubTaskDetails&>(
      ViewData_SubTask::GetReflection()->GetMessage(record, MemberField(kind.MemberNumber)));
}

ResolvedSubTask ResolveSubTaskRecord(const client_view_data::ViewDataTasksCollection& tasks,
                                     const SubTaskKindInfo& kind,
                                     const TaskLooks& looks,
                                     const TaskCardKeyOrder* order) {
  ResolvedSubTask out;
  const int d = FindSubTaskRecordIndex(tasks.subtasksdefaultdata(), kind.Name);
  if (d >= 0) {
    out.Record = tasks.subtasksdefaultdata(d);
    if (order != nullptr && KindMember(out.Record, kind) != nullptr) {
      // The index d doubles as the record's place, so order must have been built from the same
      // payload as tasks.
      if (const auto* keys = order->Keys({TaskLookLayer::Defaults, {}, d}, kind.MemberNumber)) {
        out.DetailsKeyOrder = *keys;
      }
    }
  } else {
    // With no default record, an otherwise empty one carrying the kind's name is the base for the
    // looks.
    out.Record.set_subtasktype(std::string(kind.Name));
  }
  const auto apply = [&](const client_view_data::ViewData_Task* look, TaskLookLayer layer,
                         const std::string& key) {
    if (look == nullptr)
      return;
    const int i = FindSubTaskRecordIndex(look->subtasksdata(), kind.Name);
    if (i >= 0)
      ApplyRecord(look->subtasksdata(i), kind, {layer, key, i}, order, out);
  };
  // Group goes before custom, so custom has the last word where both supply a value. A null look,
  // or one without a record of this kind, changes nothing.
  apply(looks.Group, TaskLookLayer::Group, looks.GroupId);
  apply(looks.Custom, TaskLookLayer::Custom, looks.CustomId);
  return out;
}

// Compares the key's comma-separated ids with the targets regardless of order and whitespace, but
// with repeats counted: "b, a" matches targets a and b, while "a,a" does not.
bool SpecificKeyMatches(std::string_view key, std::span<const std::string> targets) {
  std::string stripped;
  stripped.reserve(key.size());
  for (char c : key) {
    // The cast is needed because isspace is undefined for negative char values other than EOF.
    if (!std::isspace(static_cast<unsigned char>(c)))
      stripped.push_back(c);
  }
  std::vector<std::string_view> parts = SplitKey(stripped);
  if (parts.size() != targets.size())
    return false;
  std::vector<std::string_view> wanted(targets.begin(), targets.end());
  std::sort(parts.begin(), parts.end());
  std::sort(wanted.begin(), wanted.end());
  return parts == wanted;
}

std::vector<std::string> DetailsTargetIds(const SubTaskKindInfo& kind,
                                          const pdata::SubTaskProgressEntry& progress) {
  switch (kind.KeyFrom) {
    case SubTaskDetailsKeyFrom::EntryTypeId:
      // Yields one id even if that id is empty, so the caller does not see an empty target list.
      return {progress.entrytypeid()};
    case SubTaskDetailsKeyFrom::EntryTypeIds:
      return {progress.entrytypeids().begin(), progress.entrytypeids().end()};
    default:
      return {};
  }
}

std::optional<ViewData_SubTaskDetailsEntry> ResolveSubTaskDetailsEntry(
    const ViewData_SubTask& record,
    const SubTaskKindInfo& kind,
    std::span<const std::string> targetIds,
    std::span<const std::string> keyOrder) {
  const ViewData_SubTaskDetails* member = KindMember(record, kind);
  // No value means the record holds no member for this kind, which differs from a member lacking
  // its default entry: that throws.
  if (member == nullptr)
    return std::nullopt;
  if (!member->has_defaultsubtaskdetails()) {
    throw CoreGame::NullReferenceException("Sub-task details of kind '" + std::string(kind.Name) +
                                           "' have no DefaultSubTaskDetails.");
  }
  const auto& def = member->defaultsubtaskdetails();
  if (kind.KeyFrom == SubTaskDetailsKeyFrom::DefaultOnly || targetIds.empty())
    return def;

  const auto& specific = member->specificsubtaskdetails();
  const ViewData_SubTaskDetailsEntry* match = nullptr;
  // Each hit overwrites match, so the last matching key wins: with targets a and b and the order
  // "a,b" then "b,a", the entry of "b,a" is used. The lookup in the map skips ordered keys that it
  // does not contain.
  const auto tryKey = [&](const std::string& key) {
    auto it = specific.find(key);
    if (it != specific.end() && SpecificKeyMatches(key, targetIds))
      match = &it->second;
  };
  std::vector<std::string> rest;
  for (const auto& [key, value] : specific) {
    if (std::find(keyOrder.begin(), keyOrder.end(), key) == keyOrder.end())
      rest.push_back(key);
  }
  // Iteration order of a protobuf map is unspecified, so keys missing from keyOrder are sorted to
  // keep the result repeatable. They are tried after the ordered ones, so a match among them takes
  // precedence.
  std::sort(rest.begin(), rest.end());
  for (const auto& key : keyOrder)
    tryKey(key);
  for (const auto& key : rest)
    tryKey(key);
  if (match == nullptr)
    return def;

  // Starts from a copy of the default; only the five texts below can change, and an empty one in
  // the match keeps the default's value.
  ViewData_SubTaskDetailsEntry merged = def;
  PutOver(match->iconname(), merged.mutable_iconname());
  PutOver(match->textname(), merged.mutable_textname());
  PutOver(match->textdescription(), merged.mutable_textdescription());
  PutOver(match->texttipdescription(), merged.mutable_texttipdescription());
  PutOver(match->texttipconfirm(), merged.mutable_texttipconfirm());
  return merged;
}

// A group must exist and have default details, so both gaps throw, in contrast to FindCustomLook.
// The reference points into tasks.
const client_view_data::ViewData_Task& FindGroupLook(
    const client_view_data::ViewDataTasksCollection& tasks,
    std::string_view groupId) {
  auto it = tasks.groupstaskdetails().find(std::string(groupId));
  if (it == tasks.groupstaskdetails().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(groupId) + " not found.");
  }
  if (!it->second.has_defaulttaskdetails()) {
    throw CoreGame::NullReferenceException("Task details of group '" + std::string(groupId) +
                                           "' have no DefaultTaskDetails.");
  }
  return it->second.defaulttaskdetails();
}

const client_view_data::ViewData_Task* FindCustomLook(
    const client_view_data::ViewDataTasksCollection& tasks,
    std::string_view customId) {
  // An empty id means no custom look, as does an unknown one; ResolveSubTaskRecord accepts the
  // resulting null.
  if (customId.empty())
    return nullptr;
  auto it = tasks.customtaskdetails().find(std::string(customId));
  return it == tasks.customtaskdetails().end() ? nullptr : &it->second;
}

std::string CustomDetailsIdOfUniqueTask(const client_view_data::ViewData_Narrative& narrative,
                                        std::string_view uniqueId) {
  auto it = narrative.narrativestages().find(std::string(uniqueId));
  if (it == narrative.narrativestages().end())
    return {};
  // A stage without a details name uses its own id: stage "s1" gives "s1", or "x" if its name is
  // "x". An unknown stage gives an empty string, which FindCustomLook turns into null.
  return it->second.taskdetailsname().empty() ? std::string(uniqueId)
                                              : it->second.taskdetailsname();
}

}  // namespace ViewRules
