/*
 * Tracks the player's progress through the chapters by checking simple tokens. Init evaluates
 * every configured chapter and puts a listener on the current part of the first incomplete one.
 * When that part's tokens are all held, the listener announces the part, then OnPartComplete
 * evaluates progress again and listens to the next open part. At most one part is listened to at a
 * time, through activeChapterWeakCallbacks, and an activeChapterIndex of -1 means no chapter is
 * active.
 */
#include "model/state/BM_Chapters.h"

#include "client_view_data/view_data_chapters.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Random.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

// Ids count from 1: index 0 gives "ch_1".
std::string BM_Chapters::GetChapterTypeId(int32_t index) {
  return CoreGame::CompositeFormatter::Format(cChapterIdStr, {index + 1});
}

// Gives null before Init has found an incomplete chapter and after the last one is completed, so
// callers have to check.
BM_Chapter* BM_Chapters::ActiveChapter() const {
  if (activeChapterIndex < 0 || static_cast<std::size_t>(activeChapterIndex) >= allChapters.size())
    return nullptr;
  return allChapters[static_cast<std::size_t>(activeChapterIndex)].get();
}

void BM_Chapters::Init() {
  const auto* data = CoreGameImpl::ClientConfigsAccessor::Instance()->ChaptersViewData();
  if (data == nullptr)
    return;
  for (int i = 0; i < data->chapters_size(); ++i) {
    auto chapter = std::make_unique<BM_Chapter>(i, GetChapterTypeId(i), data->chapters(i));
    UpdateChapter(*chapter);
    // Worked out before the move below empties the local pointer. With chapters done, open, open,
    // only index 1 becomes active; the later ones are still evaluated and stored.
    const bool becomesActive = !chapter->IsCompletedNow() && activeChapterIndex < 0;
    // The chapter has to be in the list before AddActivePartListener runs, because that method
    // finds it through ActiveChapter, which would return null for an index past the end.
    allChapters.push_back(std::move(chapter));
    if (becomesActive) {
      activeChapterIndex = i;
      allChapters.back()->SetActive(true);
      AddActivePartListener();
    }
  }
}

// Walks the parts from the start and stops at the first with a missing token. With parts done,
// done, open, currentPart ends at 2 and the chapter is incomplete; if all three are done it also
// ends at 2, but completed. A chapter without parts counts as completed at part 0.
void BM_Chapters::UpdateChapter(BM_Chapter& chapter) {
  BM_SimpleTokens& tokens = GameModelsRoot::BmInventory().SimpleTokens();
  const auto& parts = chapter.StaticViewData().parts();
  for (int i = 0; i < parts.size(); ++i) {
    chapter.SetCurrentPart(i);
    if (!tokens.IsAllAvailable(parts.Get(i).simpletokensforcomplete())) {
      chapter.SetCompleted(false);
      return;
    }
  }
  if (parts.empty())
    chapter.SetCurrentPart(0);
  chapter.SetCompleted(true);
}

void BM_Chapters::AddActivePartListener() {
  BM_Chapter* chapter = ActiveChapter();
  if (chapter == nullptr)
    return;
  const auto& parts = chapter->StaticViewData().parts();
  const int32_t part = chapter->CurrentPart();
  // Static, so that the reference below has a lasting empty list to bind to and neither branch
  // copies the tokens.
  static const google::protobuf::RepeatedPtrField<std::string> none;
  const auto& required =
      part >= 0 && part < parts.size() ? parts.Get(part).simpletokensforcomplete() : none;
  GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
      NamesOf(required), activeChapterWeakCallbacks,
      CoreGame::Callback<bool>(this,
                               [this](bool allSet) {
                                 if (!allSet)
                                   return;
                                 BM_Chapter* active = ActiveChapter();
                                 if (active == nullptr)
                                   return;
                                 // Fired before OnPartComplete, while the index and part still
                                 // name what was just finished; afterwards they may point to
                                 // another chapter.
                                 chapterPartCompleted.Invoke(active->Index(),
                                                             active->CurrentPart());
                                 OnPartComplete();
                               }),
      false);
}

void BM_Chapters::OnPartComplete() {
  // Drops the finished part's listener first, so it cannot fire again on behalf of the part that
  // becomes current below.
  activeChapterWeakCallbacks.Clear();
  BM_Chapter* active = ActiveChapter();
  if (active == nullptr)
    return;
  UpdateChapter(*active);
  if (active->IsCompletedNow()) {
    active->SetActive(false);
    const int32_t from = activeChapterIndex;
    // Cleared before the search, so that finding no open chapter leaves none active.
    activeChapterIndex = -1;
    // Starts at the chapter just finished and never looks before it. From 0, with chapter 1
    // already done and 2 open, the active index becomes 2.
    for (std::size_t i = static_cast<std::size_t>(from); i < allChapters.size(); ++i) {
      UpdateChapter(*allChapters[i]);
      if (!allChapters[i]->IsCompletedNow()) {
        activeChapterIndex = static_cast<int32_t>(i);
        allChapters[i]->SetActive(true);
        break;
      }
    }
    if (activeChapterIndex < 0)
      return;
  }
  AddActivePartListener();
}

std::string BM_Chapters::GetUiChapters_RandomHint() const {
  if (BM_Chapter* active = ActiveChapter()) {
    // An empty text counts as no hint, so the common hints are tried next.
    if (auto hint = active->GetUiChapter_RandomHint(); hint && !hint->empty())
      return *hint;
  }
  const auto* data = CoreGameImpl::ClientConfigsAccessor::Instance()->ChaptersViewData();
  if (data == nullptr || data->commonhits().empty())
    return {};
  const std::string& id = data->commonhits(Engine::Random::Range(0, data->commonhits_size()));
  return id.empty() ? std::string() : Kelvra::Game::LocalizationManager::GetText(id);
}

}  // namespace GameModels
