/*
 * Moves a story along its chapters by listening to the completion of the current one. The
 * constructor builds every chapter but activates only the first, and each completion hands over to
 * the next. Quest calls are forwarded to whichever chapter is current.
 */
#include "model/state/BM_StorySeason.h"

#include "client_view_data/view_data_narrative.pb.h"

namespace GameModels {

BM_StorySeason::BM_StorySeason(int32_t index, const client_view_data::ViewData_Season& view)
    : seasonIndex(index), isCompleted{false, this}, currentChapterIndex{0, this}, viewData(&view) {
  for (int i = 0; i < view.chapters_size(); ++i)
    chapters.push_back(std::make_unique<BM_StoryChapter>(i, view.chapters(i)));
  // A season without chapters has no current one, so it activates nothing and refuses quests with
  // id 0.
  if (BM_StoryChapter* current = Current()) {
    current->Activate();
    FollowCurrentChapter();
  }
}

BM_StorySeason::~BM_StorySeason() {
  KillLifeToken();
  weakCallbacks.Clear();
}

BM_StoryChapter* BM_StorySeason::Current() const {
  const int32_t index = currentChapterIndex.Value();
  if (index < 0 || static_cast<std::size_t>(index) >= chapters.size())
    return nullptr;
  return chapters[static_cast<std::size_t>(index)].get();
}

// Needs a current chapter, as the pointer is used without a check; both callers make sure of one
// first.
void BM_StorySeason::FollowCurrentChapter() {
  BM_StoryChapter* current = Current();
  current->IsCompleted().ChangeEvent().AddListener(
      weakCallbacks, [this, current](CoreGame::IEventedProperty<BM_StoryChapter, bool>* completed) {
        if (!completed->Value() || current != Current())
          return;
        weakCallbacks.ClearListeners(current->IsCompleted().ChangeEvent());
        // With three chapters, index 2 gives 2 + 1 >= 3: the season completes and the index stays
        // on the last chapter.
        if (static_cast<std::size_t>(currentChapterIndex.Value()) + 1 >= chapters.size()) {
          isCompleted.SetValue(true);
          return;
        }
        // The old chapter is closed before the index moves, because Current() follows the index.
        current->Deactivate();
        currentChapterIndex.SetValue(currentChapterIndex.Value() + 1);
        Current()->Activate();
        FollowCurrentChapter();
      });
}

int32_t BM_StorySeason::AddQuestToActiveChapter(const std::string& questViewId,
                                                std::function<void()> mainAction) {
  if (isCompleted.Value())
    return 0;
  BM_StoryChapter* current = Current();
  return current != nullptr ? current->AddActiveQuest(questViewId, std::move(mainAction)) : 0;
}

void BM_StorySeason::RemoveQuestFromActiveChapter(int32_t questInvId) {
  // Once the season is completed its last chapter is inactive, so the chapter logs a warning and
  // removes nothing.
  if (BM_StoryChapter* current = Current())
    current->RemoveActiveQuest(questInvId);
}

}  // namespace GameModels
