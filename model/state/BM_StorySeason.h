#pragma once
// BM_StorySeason: a row of story chapters, the current one active from the
// start. When the current chapter completes, the next one becomes current
// (the index only moves forward); after the last one the season is
// completed and accepts no more quests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "model/state/BM_StoryChapter.h"

namespace client_view_data {
class ViewData_Season;
}  // namespace client_view_data

namespace GameModels {

class BM_StorySeason final : public Engine::WeakReferenceable {
 public:
  BM_StorySeason(int32_t seasonIndex, const client_view_data::ViewData_Season& viewData);
  ~BM_StorySeason() override;

  int32_t SeasonIndex() const { return seasonIndex; }
  CoreGame::IEventedProperty<BM_StorySeason, bool>& IsCompleted() { return isCompleted; }
  CoreGame::IEventedProperty<BM_StorySeason, int32_t>& CurrentChapterIndex() {
    return currentChapterIndex;
  }
  const client_view_data::ViewData_Season& ViewData() const { return *viewData; }
  const std::vector<std::unique_ptr<BM_StoryChapter>>& Chapters() const { return chapters; }
  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

  int32_t AddQuestToActiveChapter(const std::string& questViewId, std::function<void()> mainAction);
  void RemoveQuestFromActiveChapter(int32_t questInvId);

 private:
  BM_StoryChapter* Current() const;
  void FollowCurrentChapter();

  int32_t seasonIndex;
  CoreGame::EventedProperty<BM_StorySeason, bool> isCompleted;
  CoreGame::EventedProperty<BM_StorySeason, int32_t> currentChapterIndex;
  const client_view_data::ViewData_Season* viewData;
  std::vector<std::unique_ptr<BM_StoryChapter>> chapters;
  CoreGame::WeakCallbacksStorage weakCallbacks;
};

}  // namespace GameModels
