/*
 * Looks up a quest's details once, in the constructor, and keeps a pointer into the narrative view
 * data, which must therefore outlive the quest.
 */
#include "model/state/BM_StoryQuest.h"

#include "client_view_data/view_data_narrative.pb.h"

#include "core/Exceptions.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_StoryQuest::BM_StoryQuest(int32_t id, std::string typeId, std::function<void()> action)
    : questInvId(id), questTypeId(std::move(typeId)), mainAction(std::move(action)) {
  const auto* narrative = CoreGameImpl::ClientConfigsAccessor::Instance()->Narrative();
  if (narrative == nullptr)
    throw CoreGame::NullReferenceException("No narrative view data.");
  // The search uses the member because the typeId parameter has already been moved from.
  auto it = narrative->questsdetails().find(questTypeId);
  if (it == narrative->questsdetails().end())
    throw CoreGame::NullReferenceException("Element with " + questTypeId + " not found.");
  viewData = &it->second;
}

}  // namespace GameModels
