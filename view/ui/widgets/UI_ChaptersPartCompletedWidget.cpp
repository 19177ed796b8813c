#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"

#include "core/app/AppState.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

void UI_ChaptersPartCompletedWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("congratulationsWindow", congratulationsWindow);
}

void UI_ChaptersPartCompletedWidget::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* skip = skipButton.Get()) {
    skip->RegisterDynamicGameTag({cSkipBtnTag});
    static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
  }
  Clear();
}

void UI_ChaptersPartCompletedWidget::OnStartShowing(bool isInstant) {
  UI_ScreenWidget_GroupContent::OnStartShowing(isInstant);
  ChaptersPartsCompleteQueue* queue = chaptersPartsCompleteData.get();
  if (queue != nullptr && !queue->shown && !queue->pending.empty()) {
    queue->shown = queue->pending.front();
    queue->pending.erase(queue->pending.begin());
  }
  if (queue == nullptr || !queue->shown) {
    // Nothing to show: close as finished so the group moves on.
    UI_ScreenWidget_GroupContent::OnClickNext();
    return;
  }
  if (UI_Congratulations_ChaptersPartComplete* card = congratulationsWindow.Get()) {
    card->MountData(queue->shown->ChapterIndex, queue->shown->ChapterPartIndex);
    card->ShowWidget(true);
  }
}

void UI_ChaptersPartCompletedWidget::OnClickNext() {
  // Finished: the part is done with, whatever unloads the content later.
  if (chaptersPartsCompleteData != nullptr)
    chaptersPartsCompleteData->shown.reset();
  UI_ScreenWidget_GroupContent::OnClickNext();
}

void UI_ChaptersPartCompletedWidget::OnCompleteHiding() {
  Clear();
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
}

void UI_ChaptersPartCompletedWidget::Clear() {
  if (UI_Widget* card = congratulationsWindow.Get())
    card->ShowWidget(false);
}

void UI_ChaptersPartCompletedWidget_Frame::InitialPrepare() {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_ChaptersPartCompletedWidget>::InitialPrepare();
  AppState::StateCompleteLoadingEvent().AddListener(WeakCallbacks(),
                                                    [this](AppState*) { FollowModel(); });
}

void UI_ChaptersPartCompletedWidget_Frame::FollowModel() {
  modelCallbacks.Clear();
  GameModels::BM_Root* model = HudModel();
  GameModels::BM_Narrative* narrative = model != nullptr ? model->Narrative() : nullptr;
  if (narrative == nullptr)
    return;
  narrative->Chapters().ChapterPartCompleted().AddListener(
      modelCallbacks,
      [this](int32_t chapter, int32_t part) { OnChapterPartCompleted(chapter, part); }, false);
}

void UI_ChaptersPartCompletedWidget_Frame::OnChapterPartCompleted(int32_t chapterIndex,
                                                                  int32_t chapterPartIndex) {
  queue->pending.push_back({chapterIndex, chapterPartIndex});
  AddToGroupShowQueue();
}

void UI_ChaptersPartCompletedWidget_Frame::OnSpecificContentLoaded(
    UI_ChaptersPartCompletedWidget* loaded) {
  UI_SpecificShell<UI_ScreenGroupWidget, UI_ChaptersPartCompletedWidget>::OnSpecificContentLoaded(
      loaded);
  if (loaded != nullptr)
    loaded->MountData(queue);
}

}  // namespace CoreGame
