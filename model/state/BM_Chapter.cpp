/*
 * Builds the display texts of one chapter from its static view data and its mutable state.
 * BM_Chapters moves the current part and sets the two flags; the getters read them afresh on each
 * call, so no text has to be invalidated when progress changes. An empty string or nullopt means
 * there is nothing to show.
 */
#include "model/state/BM_Chapter.h"

#include "client_view_data/view_data_chapters.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Random.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace Loc = Kelvra::Game;

// Keeps a pointer to the view entry rather than a copy, so the entry has to outlive the chapter.
BM_Chapter::BM_Chapter(int32_t chapterIndex,
                       std::string typeId,
                       const client_view_data::ViewData_Chapter& view)
    : chapterTypeId(std::move(typeId)),
      index(chapterIndex),
      viewData(&view),
      isDummy(view.unlocked_envobjects().empty()),
      isActive{false, this},
      isCompleted{false, this} {}

std::string BM_Chapter::GetUiChapter_Name() const {
  return viewData->textname().empty() ? std::string()
                                      : Loc::LocalizationManager::GetText(viewData->textname());
}

std::string BM_Chapter::GetUiChapter_Description() const {
  return viewData->textdescription().empty()
             ? std::string()
             : Loc::LocalizationManager::GetText(viewData->textdescription());
}

std::string BM_Chapter::GetUiChapter_Header() const {
  const std::string name = GetUiChapter_Name();
  // Without a name no header is built; with one, index 0 is numbered 1.
  if (name.empty())
    return {};
  return CoreGame::CompositeFormatter::Format(
      Loc::LocalizationManager::GetText("chapters_chapter_header"), {index + 1, name});
}

std::string BM_Chapter::GetUiChapter_PartsProgress() const {
  if (isDummy)
    return {};
  // Tested before the active flag, because a completed chapter keeps currentPart on its last part
  // and could otherwise still show a count.
  if (isCompleted.Value())
    return Loc::LocalizationManager::GetText("chapters_all_chapter_parts_completed");
  // currentPart is zero-based: part 1 of 4 passes 2 and 4 to the label.
  if (isActive.Value()) {
    return CoreGame::CompositeFormatter::Format(
        Loc::LocalizationManager::GetText("label_count_maxcount"),
        {currentPart + 1, viewData->parts_size()});
  }
  return {};
}

std::optional<std::string> BM_Chapter::GetUiChapter_RandomHint() const {
  // Covers a chapter without parts, where currentPart is 0 but parts(0) does not exist.
  if (currentPart < 0 || currentPart >= viewData->parts_size())
    return std::nullopt;
  const auto& hints = viewData->parts(currentPart).uniquehits();
  if (hints.empty())
    return std::nullopt;
  const std::string& id = hints.Get(Engine::Random::Range(0, hints.size()));
  if (id.empty())
    return std::nullopt;
  return Loc::LocalizationManager::GetText(id);
}

}  // namespace GameModels
