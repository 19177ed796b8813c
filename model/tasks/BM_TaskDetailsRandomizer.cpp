/*
 * Turns one task look into detail layers for BM_TaskDetails. The single getters read the look's
 * details message and give no value when it is missing, and GenerateTaskInfo gathers their answers
 * into one layer. The only state that changes after construction is the position in the shuffled
 * descriptions, so two layers from the same object can differ in their description alone.
 */
#include "model/tasks/BM_TaskDetailsRandomizer.h"

#include "client_view_data/view_data_tasks.pb.h"

#include "core/helpers/ShfuffleExtension.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels::Base::Tasks {

// Details() reads viewData, which the initializer list has already set. Without details the
// description list stays absent and no shuffle takes place.
BM_TaskDetailsRandomizer::BM_TaskDetailsRandomizer(std::string id,
                                                   const client_view_data::ViewData_Task* view)
    : viewDataId(std::move(id)), viewData(view) {
  if (const auto* details = Details()) {
    taskDescriptions.emplace(details->taskdescriptions().begin(),
                             details->taskdescriptions().end());
    CoreGame::ShfuffleExtension::Shuffle(*taskDescriptions);
  }
}

// The presence check keeps protobuf's default instance from passing as real details. The result
// points into the look, which is not owned and must outlive this object.
const client_view_data::ViewData_TaskDetails* BM_TaskDetailsRandomizer::Details() const {
  if (viewData == nullptr || !viewData->has_taskdetailsdata())
    return nullptr;
  return &viewData->taskdetailsdata();
}

std::optional<std::string> BM_TaskDetailsRandomizer::GetNextTaskDescriptionName() {
  if (!taskDescriptions || taskDescriptions->empty())
    return std::nullopt;
  // The name is copied before the index moves on. With three descriptions the index runs 0, 1, 2
  // and then returns to 0, so it is in range at every call.
  std::string name = (*taskDescriptions)[static_cast<std::size_t>(taskDescriptionIndex)];
  if (++taskDescriptionIndex >= static_cast<int32_t>(taskDescriptions->size()))
    taskDescriptionIndex = 0;
  return name;
}

// An unset protobuf string comes back as a present but empty value; BM_TaskDetails::Pick treats
// that as not set.
std::optional<std::string> BM_TaskDetailsRandomizer::GetTaskStyleName() const {
  const auto* d = Details();
  return d ? std::optional<std::string>(d->taskstylename()) : std::nullopt;
}

std::optional<std::string> BM_TaskDetailsRandomizer::GetTaskHeaderName() const {
  const auto* d = Details();
  return d ? std::optional<std::string>(d->tasktypename()) : std::nullopt;
}

std::optional<std::string> BM_TaskDetailsRandomizer::GetTaskBackgroundName() const {
  const auto* d = Details();
  return d ? std::optional<std::string>(d->tasktypebackground()) : std::nullopt;
}

// Gives translated text, unlike the header and description getters, which hand out names that
// BM_TaskDetails translates later.
std::optional<std::string> BM_TaskDetailsRandomizer::GetCustomerName() const {
  const auto* d = Details();
  if (d == nullptr || d->customername().empty())
    return std::nullopt;
  return Kelvra::Game::LocalizationManager::GetText(d->customername());
}

std::optional<std::string> BM_TaskDetailsRandomizer::GetCustomerIconSpriteName() const {
  const auto* d = Details();
  return d ? std::optional<std::string>(d->customericon()) : std::nullopt;
}

// Null for an unset button lets BM_TaskDetails fall back to the default layer's button.
const client_view_data::ViewData_Button* BM_TaskDetailsRandomizer::GetClaimButton() const {
  const auto* d = Details();
  return d != nullptr && d->has_claimbutton() ? &d->claimbutton() : nullptr;
}

std::optional<std::string> BM_TaskDetailsRandomizer::GetPrefab() const {
  const auto* d = Details();
  return d ? std::optional<std::string>(d->prefabname()) : std::nullopt;
}

// An empty group becomes no value, because BM_TaskDetails tests only for presence: an empty custom
// list would hide the default layer's groups.
std::optional<std::vector<std::string>> BM_TaskDetailsRandomizer::GetGanaratedCustomersGroup()
    const {
  const auto* d = Details();
  if (d == nullptr || d->generatedcustomersgroup().empty())
    return std::nullopt;
  return std::vector<std::string>(d->generatedcustomersgroup().begin(),
                                  d->generatedcustomersgroup().end());
}

// Each call on a look with details uses up one description, so call it once per layer needed.
BM_TaskDetails::TaskDetailsInfo BM_TaskDetailsRandomizer::GenerateTaskInfo() {
  BM_TaskDetails::TaskDetailsInfo info;
  info.ViewDataId = viewDataId;
  info.ViewData = viewData;
  // The id, look and sub-task views are filled before the details check, so a look without details
  // can still shape sub-tasks.
  if (viewData != nullptr)
    info.SubTasksView = &viewData->subtasksdata();
  if (Details() == nullptr)
    return info;
  info.StyleName = GetTaskStyleName();
  info.HeaderName = GetTaskHeaderName();
  info.BackgroundName = GetTaskBackgroundName();
  info.DescriptionName = GetNextTaskDescriptionName();
  info.CustomerName = GetCustomerName();
  info.CustomerIcon = GetCustomerIconSpriteName();
  info.ClaimButtonView = GetClaimButton();
  info.PrefabName = GetPrefab();
  info.GeneratedCustomersGroup = GetGanaratedCustomersGroup();
  return info;
}

}  // namespace GameModels::Base::Tasks
