#pragma once
// The chapter part popup (widget type ChaptersPartComplete), a group popup
// of the main screen: one popup per chapter part completed after the main
// part of a load (a reload's new model is followed anew).
//
// The frame keeps the pending parts and the part being shown, and shares
// both with its content. A content that starts showing with no part being
// shown takes the first pending one off the list; the part stays "being
// shown" until the player finishes the popup (skip, or the back key).
// Closed any other way, the same part shows again next time, also when the
// content was unloaded meanwhile (the frame, not the content, holds it).
// Nothing pending and nothing being shown: the content closes as finished.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_NewItemPopup.h"

namespace CoreGame {

struct ChapterPartCompleteData {
  int32_t ChapterIndex = 0;
  int32_t ChapterPartIndex = 0;
  bool operator==(const ChapterPartCompleteData&) const = default;
};

// What the frame and its content share.
struct ChaptersPartsCompleteQueue {
  std::vector<ChapterPartCompleteData> pending;
  std::optional<ChapterPartCompleteData> shown;
};

class UI_ChaptersPartCompletedWidget : public UI_NewItemPopup {
 public:
  static constexpr const char* cSkipBtnTag = "UI_ChaptersPartComplete_SkipBtn";

  UI_ChaptersPartCompletedWidget() : UI_NewItemPopup(cSkipBtnTag) {}
  ~UI_ChaptersPartCompletedWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::shared_ptr<ChaptersPartsCompleteQueue> queue) {
    chaptersPartsCompleteData = std::move(queue);
  }
  // The part shown now, if any.
  std::optional<ChapterPartCompleteData> ChapterPartCompletedData() const {
    return chaptersPartsCompleteData != nullptr ? chaptersPartsCompleteData->shown : std::nullopt;
  }
  void OnClickNext() override;

  Engine::Ref<UI_Congratulations_ChaptersPartComplete> congratulationsWindow;

 protected:
  UI_Widget* Card() override { return congratulationsWindow.Get(); }
  void OnStartShowing(bool isInstant) override;

 private:
  std::shared_ptr<ChaptersPartsCompleteQueue> chaptersPartsCompleteData;
};

class UI_ChaptersPartCompletedWidget_Frame
    : public UI_NewItemPopup_Frame<UI_ChaptersPartCompletedWidget> {
 public:
  ~UI_ChaptersPartCompletedWidget_Frame() override { MarkDestroyed(); }
  const ChaptersPartsCompleteQueue& Queue() const { return *queue; }
  void OnChapterPartCompleted(int32_t chapterIndex, int32_t chapterPartIndex);

 protected:
  void FollowModel(GameModels::BM_Root& model) override;
  void MountPending(UI_ChaptersPartCompletedWidget& loaded) override { loaded.MountData(queue); }

 private:
  std::shared_ptr<ChaptersPartsCompleteQueue> queue =
      std::make_shared<ChaptersPartsCompleteQueue>();
};

}  // namespace CoreGame
