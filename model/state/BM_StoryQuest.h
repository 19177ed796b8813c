#pragma once
// BM_StoryQuest: a short goal pinned to the current story chapter (or left
// behind by a finished stage), with its view data (which must exist) and the
// action a tap runs.
#include <cstdint>
#include <functional>
#include <string>

namespace client_view_data {
class ViewData_QuestDetails;
}  // namespace client_view_data

namespace GameModels {

class BM_StoryQuest {
 public:
  BM_StoryQuest(int32_t questInvId, std::string questTypeId, std::function<void()> mainAction);

  int32_t QuestInvId() const { return questInvId; }
  const std::string& QuestTypeId() const { return questTypeId; }
  const client_view_data::ViewData_QuestDetails& ViewData() const { return *viewData; }
  const std::function<void()>& MainAction() const { return mainAction; }
  void Dispose() {}

 private:
  int32_t questInvId;
  std::string questTypeId;
  const client_view_data::ViewData_QuestDetails* viewData;
  std::function<void()> mainAction;
};

}  // namespace GameModels
