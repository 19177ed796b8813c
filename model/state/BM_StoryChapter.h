#pragma once
// BM_StoryChapter: a chapter of a story season: a set of narrative stages,
// completed when the player holds every simple token those stages reward.
// While active, cutscenes pin quests to it (ids 2, 3, ...); each stage that
// is done leaves its completed quest when its view data names one. A stage
// whose reward has no simple tokens is never done; stages without config are
// left out.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "model/state/BM_StoryQuest.h"

namespace client_view_data {
class ViewData_SeasonChapter;
}  // namespace client_view_data

namespace GameModels {

class BM_StoryChapter final : public Engine::WeakReferenceable {
 public:
  using QuestsList = CoreGame::EventedList<BM_StoryChapter, std::shared_ptr<BM_StoryQuest>>;

  BM_StoryChapter(int32_t chapterIndex, const client_view_data::ViewData_SeasonChapter& viewData);
  ~BM_StoryChapter() override;

  int32_t ChapterIndex() const { return chapterIndex; }
  CoreGame::IEventedProperty<BM_StoryChapter, bool>& IsActive() { return isActive; }
  CoreGame::IEventedProperty<BM_StoryChapter, bool>& IsCompleted() { return isCompleted; }
  const client_view_data::ViewData_SeasonChapter& ViewData() const { return *viewData; }
  QuestsList& CompletedQuests() { return completedQuests; }
  QuestsList& ActiveQuests() { return activeQuests; }
  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

  void Activate();
  void Deactivate();
  int32_t AddActiveQuest(const std::string& questViewId, std::function<void()> mainAction);
  void RemoveActiveQuest(int32_t questInvId);

 private:
  void OnStageDone(const std::string& stageTypeId);

  int32_t chapterIndex;
  CoreGame::EventedProperty<BM_StoryChapter, bool> isActive;
  CoreGame::EventedProperty<BM_StoryChapter, bool> isCompleted;
  const client_view_data::ViewData_SeasonChapter* viewData;
  QuestsList completedQuests;
  QuestsList activeQuests;
  // Per stage, the reward tokens the player does not hold yet.
  std::map<std::string, std::vector<std::string>> stagesCompleteTokens;
  // Per stage, the storage of its token tracking.
  std::map<std::string, std::unique_ptr<CoreGame::WeakCallbacksStorage>> stageTracking;
  CoreGame::WeakCallbacksStorage weakCallbacks;
  int32_t questInvIdCounter = 1;
};

}  // namespace GameModels
