/*
 * Answers what a task shows by laying an optional custom layer over a default one, with mounted
 * character data behind the customer name and icon. Most texts go through one shared lookup, while
 * the description and the generated customer names follow rules of their own. Sub-task looks are
 * not stored: each request hands both layers and the payload's key order to the ViewRules
 * resolver. The randomizer supplies new custom layers and the group id, and it may be null.
 */
#include "model/tasks/BM_TaskDetails.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/logging/LogManager.h"
#include "engine/platform/Random.h"
#include "model/tasks/BM_TaskGroupDetailsRandomizer.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "schemas/view_rules/TaskCardKeyOrder.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels::Base::Tasks {

namespace {

// Layers filled from protobuf strings can hold a text that is present but empty, so presence alone
// does not count as a choice.
bool IsSet(const std::optional<std::string>& text) {
  return text.has_value() && !text->empty();
}

CoreGame::ILog& TaskDetailsLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_TaskDetails");
  return *log;
}

// The key order of the tasks view data payload, read once per accessor.
const ViewRules::TaskCardKeyOrder* KeyOrder() {
  static const CoreGameImpl::ClientConfigsAccessor* readFrom = nullptr;
  static std::optional<ViewRules::TaskCardKeyOrder> order;
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (client == nullptr)
    return nullptr;
  // The accessor is marked as read before parsing, so a payload that fails is logged once and
  // later calls with the same accessor just get null. A different accessor resets the order, so a
  // returned pointer must not be kept across such a change.
  if (readFrom != client) {
    readFrom = client;
    order.reset();
    try {
      order = ViewRules::TaskCardKeyOrder::FromPayload(client->PayloadOf(17));
    } catch (const CoreGame::Exception& e) {
      TaskDetailsLog().Error("The order of the task card keys could not be read.", e);
    }
  }
  return order ? &*order : nullptr;
}

}  // namespace

// The randomizer is a plain pointer that is not owned, so it has to outlive these details.
BM_TaskDetails::BM_TaskDetails(BM_TaskGroupDetailsRandomizer* randomizer,
                               TaskDetailsInfo defaults,
                               std::optional<TaskDetailsInfo> custom)
    : groupDetailsRandomizer(randomizer),
      defaultDetails(std::move(defaults)),
      customDetails(std::move(custom)) {}

void BM_TaskDetails::MountCustomerData(std::string name, std::string icon) {
  customerName = std::move(name);
  customerIcon = std::move(icon);
}

// The transform is held weakly, so these details do not keep the owner alive.
void BM_TaskDetails::SetOwnerInfo(Engine::Transform* owner, std::string instanceId) {
  ownerTransform = CoreGame::WeakRef<Engine::Transform>(owner);
  ownerInstanceId = std::move(instanceId);
}

void BM_TaskDetails::MountCustomViewData(const std::string& customViewDataId) {
  // A layer with the same id is kept, so mounting it again does not replace the description
  // already chosen. Without a randomizer, a new id clears the custom layer and the defaults show
  // through.
  if (customDetails && customDetails->ViewDataId == customViewDataId)
    return;
  customDetails = groupDetailsRandomizer != nullptr
                      ? groupDetailsRandomizer->GenerateCustomTaskDetails(customViewDataId)
                      : std::nullopt;
}

// The member pointer lets one rule serve all the text fields. With an empty custom StyleName and
// the default "Blue" the answer is "Blue"; with both empty there is no value, and the caller
// chooses the fallback.
std::optional<std::string> BM_TaskDetails::Pick(
    std::optional<std::string> TaskDetailsInfo::*field) const {
  if (customDetails && IsSet((*customDetails).*field))
    return (*customDetails).*field;
  if (IsSet(defaultDetails.*field))
    return defaultDetails.*field;
  return std::nullopt;
}

// Tests only that a group list is present, so an empty list also answers true; GetUi_CustomerName
// allows for this by checking that a name was really added.
bool BM_TaskDetails::CanGenerateCustomersNames() const {
  return (customDetails && customDetails->GeneratedCustomersGroup) ||
         defaultDetails.GeneratedCustomersGroup.has_value();
}

// Appends at most one name, and none without a usable list or a name source. A custom list hides
// the default one even when it is empty.
void BM_TaskDetails::GenerateCustomerName() {
  const std::vector<std::string>* groups = nullptr;
  if (customDetails && customDetails->GeneratedCustomersGroup) {
    groups = &*customDetails->GeneratedCustomersGroup;
  } else if (defaultDetails.GeneratedCustomersGroup) {
    groups = &*defaultDetails.GeneratedCustomersGroup;
  }
  IUserNamesRandomizer* names = IUserNamesRandomizer::Instance();
  if (groups == nullptr || groups->empty() || names == nullptr)
    return;
  // The index is used unchecked below, so this relies on Range leaving out its upper bound: with
  // three groups it must give 0, 1 or 2.
  const auto index =
      static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(groups->size())));
  if (!generatedCustomersNames)
    generatedCustomersNames.emplace();
  generatedCustomersNames->push_back(names->GetRandomName((*groups)[index]));
}

// Differs from Pick: a custom description that is present but empty hides the default and gives no
// description. The default is reached only when the custom layer or its value is absent.
std::optional<std::string> BM_TaskDetails::GetUi_TaskDescription() const {
  if (customDetails && customDetails->DescriptionName.has_value()) {
    if (customDetails->DescriptionName->empty())
      return std::nullopt;
    return Kelvra::Game::LocalizationManager::GetText(*customDetails->DescriptionName);
  }
  if (IsSet(defaultDetails.DescriptionName))
    return Kelvra::Game::LocalizationManager::GetText(*defaultDetails.DescriptionName);
  return std::nullopt;
}

std::string BM_TaskDetails::GetUi_TaskStyle() const {
  return Pick(&TaskDetailsInfo::StyleName).value_or(std::string());
}

// The chosen header is a localization key and is translated here, while style, background and
// prefab names are returned as they stand.
std::string BM_TaskDetails::GetUi_TaskHeader() const {
  const auto header = Pick(&TaskDetailsInfo::HeaderName);
  return Kelvra::Game::LocalizationManager::GetText(header.value_or(std::string()));
}

std::string BM_TaskDetails::GetUi_TaskBackground() const {
  return Pick(&TaskDetailsInfo::BackgroundName).value_or(std::string());
}

std::string BM_TaskDetails::GetUi_PrefabName() const {
  return Pick(&TaskDetailsInfo::PrefabName).value_or(std::string());
}

// Not translated here, because BM_TaskDetailsRandomizer has already passed its customer name
// through GetText.
std::string BM_TaskDetails::GetUi_CustomerName() const {
  return Pick(&TaskDetailsInfo::CustomerName).value_or(customerName);
}

std::string BM_TaskDetails::GetUi_CustomerName(int32_t customerIndex) {
  if (!CanGenerateCustomersNames() || customerIndex < 0 ||
      IUserNamesRandomizer::Instance() == nullptr)
    return GetUi_CustomerName();
  if (!generatedCustomersNames)
    generatedCustomersNames.emplace();
  // Names are made in order up to the requested index, so a customer keeps the same name on later
  // calls. From an empty list, index 2 makes three names; index 1 afterwards reads the second and
  // makes none.
  while (generatedCustomersNames->size() <= static_cast<std::size_t>(customerIndex)) {
    const std::size_t before = generatedCustomersNames->size();
    GenerateCustomerName();
    // No name could be made: the mounted one stands in.
    if (generatedCustomersNames->size() == before)
      return GetUi_CustomerName();
  }
  return (*generatedCustomersNames)[static_cast<std::size_t>(customerIndex)];
}

std::string BM_TaskDetails::GetUi_CustomerIcon() const {
  return Pick(&TaskDetailsInfo::CustomerIcon).value_or(customerIcon);
}

const client_view_data::ViewData_Button* BM_TaskDetails::GetClaimButtonViewData() const {
  if (customDetails && customDetails->ClaimButtonView != nullptr)
    return customDetails->ClaimButtonView;
  return defaultDetails.ClaimButtonView;
}

std::unique_ptr<ViewRules::ResolvedSubTask> BM_TaskDetails::GetSubTaskViewData(
    pdata::SubTaskType subTaskType) const {
  // Empty leaves before the kind lookup, so it is not logged as an unknown kind.
  if (subTaskType == pdata::SubTaskTypeEmpty)
    return nullptr;
  const ViewRules::SubTaskKindInfo* kind = ViewRules::SubTaskKindOf(subTaskType);
  if (kind == nullptr) {
    TaskDetailsLog().ErrorFormat("Not implemented view for SubTask type '{0}'",
                                 {static_cast<int64_t>(subTaskType)});
    return nullptr;
  }
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (client == nullptr || client->TasksViewDataCollection() == nullptr)
    return nullptr;
  ViewRules::TaskLooks looks;
  looks.GroupId = defaultDetails.ViewDataId.value_or(std::string());
  looks.Group = defaultDetails.ViewData;
  if (groupDetailsRandomizer != nullptr) {
    // The group look is keyed by the group id in the payload.
    looks.GroupId = groupDetailsRandomizer->TaskGroupId();
  }
  if (customDetails) {
    looks.CustomId = customDetails->ViewDataId.value_or(std::string());
    looks.Custom = customDetails->ViewData;
  }
  // KeyOrder may give null when the payload's order could not be read; the record is resolved all
  // the same.
  return std::make_unique<ViewRules::ResolvedSubTask>(ViewRules::ResolveSubTaskRecord(
      *client->TasksViewDataCollection(), *kind, looks, KeyOrder()));
}

// Matches with the key order stored in the record, not a freshly read one, so the entry follows
// the order that came with the record.
std::optional<client_view_data::ViewData_SubTaskDetailsEntry>
BM_TaskDetails::GetSubTaskDetailsViewDataEntry(const ViewRules::ResolvedSubTask* record,
                                               pdata::SubTaskType subTaskType,
                                               std::span<const std::string> entryTypeIds) {
  const ViewRules::SubTaskKindInfo* kind = ViewRules::SubTaskKindOf(subTaskType);
  if (record == nullptr || kind == nullptr)
    return std::nullopt;
  return ViewRules::ResolveSubTaskDetailsEntry(record->Record, *kind, entryTypeIds,
                                               record->DetailsKeyOrder);
}

}  // namespace GameModels::Base::Tasks
