/*
 * Shows completed chapter parts one at a time from a queue shared by frame and content. The
 * frame's model listener appends a part and asks for a place in the group's show queue; the
 * content moves the front part to shown when it opens and clears it in OnClickNext.
 */
#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"

namespace CoreGame {

void UI_ChaptersPartCompletedWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_NewItemPopup::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("congratulationsWindow", congratulationsWindow);
}

void UI_ChaptersPartCompletedWidget::OnStartShowing(bool isInstant) {
  UI_NewItemPopup::OnStartShowing(isInstant);
  ChaptersPartsCompleteQueue* queue = chaptersPartsCompleteData.get();
  // An unfinished part blocks taking the next. With (2,0) and (2,1) pending, the first showing
  // takes (2,0), and (2,1) waits until OnClickNext has cleared it.
  if (queue != nullptr && !queue->shown && !queue->pending.empty()) {
    queue->shown = queue->pending.front();
    queue->pending.erase(queue->pending.begin());
  }
  if (queue == nullptr || !queue->shown) {
    // Nothing to show: close as finished so the group moves on.
    UI_NewItemPopup::OnClickNext();
    // Returns before the card is touched, since shown is empty here.
    return;
  }
  if (UI_Congratulations_ChaptersPartComplete* card = congratulationsWindow.Get())
    card->MountData(queue->shown->ChapterIndex, queue->shown->ChapterPartIndex);
  ShowCard();
}

void UI_ChaptersPartCompletedWidget::OnClickNext() {
  // Finished: the part is done with, whatever unloads the content later.
  if (chaptersPartsCompleteData != nullptr)
    chaptersPartsCompleteData->shown.reset();
  UI_NewItemPopup::OnClickNext();
}

void UI_ChaptersPartCompletedWidget_Frame::FollowModel(GameModels::BM_Root& model) {
  GameModels::BM_Narrative* narrative = model.Narrative();
  // A model without a narrative has no chapters to follow.
  if (narrative == nullptr)
    return;
  narrative->Chapters().ChapterPartCompleted().AddListener(
      modelCallbacks,
      [this](int32_t chapter, int32_t part) { OnChapterPartCompleted(chapter, part); }, false);
}

void UI_ChaptersPartCompletedWidget_Frame::OnChapterPartCompleted(int32_t chapterIndex,
                                                                  int32_t chapterPartIndex) {
  // Stored before the popup is queued, so the content finds the part when it starts showing.
  queue->pending.push_back({chapterIndex, chapterPartIndex});
  AddToGroupShowQueue();
}

}  // namespace CoreGame
