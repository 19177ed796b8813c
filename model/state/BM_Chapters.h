#pragma once
// BM_Chapters: the progress chapters: the first one not completed is active
// at its first part not done. When its current part is done,
// ChapterPartCompleted(chapter index, part index) fires and the active part
// moves straight to the first part not done, in that chapter or a later one
// (no event for parts passed over); chapters move forward only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "model/state/BM_Chapter.h"

namespace GameModels {

class BM_Chapters {
 public:
  static constexpr std::string_view cChapterIdStr = "ch_{0}";

  BM_Chapters() = default;
  ~BM_Chapters() { activeChapterWeakCallbacks.Clear(); }

  void Init();
  static std::string GetChapterTypeId(int32_t index);

  const std::vector<std::unique_ptr<BM_Chapter>>& AllChapters() const { return allChapters; }
  int32_t ActiveChapterIndex() const { return activeChapterIndex; }
  BM_Chapter* ActiveChapter() const;
  BM_Chapter* GetLastChapter() const {
    return allChapters.empty() ? nullptr : allChapters.back().get();
  }
  CoreGame::IWeakEventArgs2<int32_t, int32_t>& ChapterPartCompleted() {
    return chapterPartCompleted;
  }
  std::string GetUiChapters_RandomHint() const;

 private:
  static void UpdateChapter(BM_Chapter& chapter);
  void AddActivePartListener();
  void OnPartComplete();

  CoreGame::WeakCallbacksStorage activeChapterWeakCallbacks;
  std::vector<std::unique_ptr<BM_Chapter>> allChapters;
  int32_t activeChapterIndex = -1;
  CoreGame::WeakEventArgs2<int32_t, int32_t> chapterPartCompleted;
};

}  // namespace GameModels
