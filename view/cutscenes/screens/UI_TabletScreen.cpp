/*
 * Builds the story tablet as nested blocks: the screen holds seasons, seasons hold chapters, and
 * each chapter has blocks of active and completed quest lines. Seasons, chapters and lines are
 * loaded as prefabs and given their model when they arrive, which may be after the screen itself
 * is prepared. Fitters are chained from the quest blocks up to the screen's container, so a change
 * of size below can reach the top. The quest blocks follow the model's lists as they change.
 */
#include "view/cutscenes/screens/UI_TabletScreen.h"

#include <algorithm>

#include "client_view_data/view_data_icons.pb.h"
#include "client_view_data/view_data_narrative.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Narrative.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_SpriteStorages.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

// Null when the configs or their prefab table are not there; the callers then load with an empty
// path.
const client_view_data::ViewData_GlobalPrefabs* Prefabs() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  return accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
}

void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& key) {
  if (Engine::TextLabel* shown = label.Get())
    shown->SetText(LocalizationManager::GetText(key));
}

// A chapter without a picture keeps the template's: the storage refuses an
// empty name.
void SetOriginalPicture(const Engine::Ref<Engine::Image>& image, const std::string& name) {
  if (name.empty())
    return;
  if (Engine::Image* shown = image.Get())
    shown->SetSpriteName(UI_OriginalIconsStorage::GetSprite(name).Path());
}

}  // namespace

// ---- quest lines ----

UI_StoryQuestDescription::~UI_StoryQuestDescription() {
  MarkDestroyed();
}

void UI_StoryQuestDescription::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("background", background);
  visitor.Field("icon", icon);
  visitor.Field("description", description);
}

// The line shares ownership of the quest. A null quest detaches the line but leaves its icon, text
// and size as they were.
void UI_StoryQuestDescription::MountData(const std::shared_ptr<GameModels::BM_StoryQuest>& quest) {
  model = quest;
  if (!model)
    return;
  const auto& view = model->ViewData();
  Engine::Image* shown = icon.Get();
  if (shown != nullptr && !view.iconsdata().small_icon().empty())
    shown->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  // The line is at least minHeight tall and grows with its text: with a minimum of 60, a text of
  // 84 gives 84 and a text of 40 gives 60.
  float height = minHeight;
  if (Engine::TextLabel* text = description.Get()) {
    text->SetText(LocalizationManager::GetText(view.textdescription()));
    // The bounds come from the text's mesh, which must be rebuilt first or they could still
    // describe the previous text.
    text->ForceMeshUpdate();
    height = std::max(height, text->TextBounds().height);
  }
  // Only the height is replaced; the width is written back as it was.
  if (Engine::RectTransform* rect = RectTransform())
    rect->SetSizeDelta({rect->SizeDelta().x, height});
}

// A null style leaves the look alone. Missing parts are skipped one by one, so a line without a
// background still gets its text colour.
void UI_StoryQuestDescription::SetStyle(UI_Style* style) {
  if (style == nullptr)
    return;
  if (Engine::Image* shown = background.Get()) {
    shown->SetColor(style->BackgroundColor());
    shown->SetMaterial(style->MainMaterial());
  }
  if (Engine::Image* shown = icon.Get())
    shown->SetColor(style->ContentColor());
  if (Engine::TextLabel* text = description.Get())
    text->SetColor(style->TextColor());
}

UI_StoryQuest::~UI_StoryQuest() {
  MarkDestroyed();
}

void UI_StoryQuest::Describe(Engine::FieldVisitor& visitor) {
  UI_StoryQuestDescription::Describe(visitor);
  visitor.Field("actionButton", actionButton);
}

// The model is read at the tap, not here, so a line mounted again runs the action of its current
// quest. A quest without a main action ignores the tap.
void UI_StoryQuest::InitialPrepare() {
  UI_StoryQuestDescription::InitialPrepare();
  if (UI_Button* button = actionButton.Get())
    button->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) {
                                                            if (model && model->MainAction())
                                                              model->MainAction()();
                                                          }});
}

// ---- quest block ----

UI_StoryQuestsBlock::~UI_StoryQuestsBlock() {
  MarkDestroyed();
}

void UI_StoryQuestsBlock::Describe(Engine::FieldVisitor& visitor) {
  UI_StyleElements<UI_StoryQuestDescription>::Describe(visitor);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("fitter", fitter);
  visitor.Field("defaultStyleName", defaultStyleName);
}

// While the block has no lines, UpdateView keeps its object switched off, so an empty block does
// not show before its quests arrive.
void UI_StoryQuestsBlock::InitialPrepare() {
  UI_StyleElements<UI_StoryQuestDescription>::InitialPrepare();
  EnableWidget();
  UpdateView();
}

// The prefab path and the style must be in place before the subscriptions, because the replay of
// quests already listed starts loading lines inside AddListener.
void UI_StoryQuestsBlock::MountData(const std::string& headerTextName,
                                    const std::string& prefabPath,
                                    UI_Style* blockStyle,
                                    QuestsList& questsList) {
  SetText(headerLabel, headerTextName);
  questPrefabPath = prefabPath;
  SetStyle(blockStyle);
  // Ends the subscriptions of an earlier mount, so the block does not go on receiving quests from
  // the former list.
  listCallbacks.Clear();
  // The instant events replay the quests already listed, so a line appears
  // as soon as its quest does, with no wait for the model's flush.
  questsList.InstantAddedEvent().AddListener(
      listCallbacks,
      {this, [this](std::shared_ptr<GameModels::BM_StoryQuest> quest) { OnQuestAdded(quest); }});
  questsList.InstantRemoveEvent().AddListener(
      listCallbacks,
      {this, [this](std::shared_ptr<GameModels::BM_StoryQuest> quest) { OnQuestRemoved(quest); }},
      false);
  // An empty list sends no added event, so the block's visibility has to be settled here.
  UpdateView();
}

// Starts loading a line and keeps the handle under the quest's id, so that OnQuestRemoved can
// cancel it. The callback holds the quest by shared pointer until the line arrives.
void UI_StoryQuestsBlock::OnQuestAdded(const std::shared_ptr<GameModels::BM_StoryQuest>& quest) {
  if (!quest)
    return;
  const int32_t id = quest->QuestInvId();
  // Tells whether the callback ran inside Load. If it did, its erase came before the handle could
  // be stored, and storing it afterwards would leave an entry for a load that is over. The flag is
  // shared because the callback may outlive this call.
  auto arrived = std::make_shared<bool>(false);
  auto handle = CoreGameImpl::ResourceManager::Load<UI_StoryQuestDescription>(
      questPrefabPath, WeakCallbacks(),
      Callback<UI_StoryQuestDescription*>(
          this,
          [this, quest, id, arrived](UI_StoryQuestDescription* line) {
            *arrived = true;
            // Erased even when the load failed, so a finished load does not stay listed as
            // pending.
            loadingQuests.erase(id);
            if (line == nullptr)
              return;
            // Mounted before it joins the block, because removal finds a line by its model and the
            // block's size update needs the line's final height.
            line->MountData(quest);
            AddElement(*line, true);
          }),
      &GetSceneObject());
  // A load served inside the call has already arrived.
  if (!*arrived && handle)
    loadingQuests.insert_or_assign(id, *handle);
}

// A quest that leaves may be in one of two states. If its line is already in the block, the line
// is removed; if it is still loading, the load is disposed so that no line turns up for a quest
// that has gone. Both are found by QuestInvId.
void UI_StoryQuestsBlock::OnQuestRemoved(const std::shared_ptr<GameModels::BM_StoryQuest>& quest) {
  if (!quest)
    return;
  const int32_t id = quest->QuestInvId();
  const bool removed = RemoveElement(
      [id](const UI_StoryQuestDescription& line) {
        return line.Model() != nullptr && line.Model()->QuestInvId() == id;
      },
      true);
  if (removed)
    return;
  if (auto pending = loadingQuests.find(id); pending != loadingQuests.end()) {
    pending->second.Dispose();
    loadingQuests.erase(pending);
  }
}

void UI_StoryQuestsBlock::OnElementAdded(UI_StoryQuestDescription&) {
  UpdateView();
}

void UI_StoryQuestsBlock::OnElementRemoved(UI_StoryQuestDescription&) {
  UpdateView();
}

// The block is visible only while it has lines. The fitter comes second, so it measures the block
// in its new state.
void UI_StoryQuestsBlock::UpdateView() {
  GetSceneObject().SetActive(!Elements().empty());
  if (UI_MinSizeContentFitter* sized = fitter.Get())
    sized->UpdateMinSize();
}

// ---- chapter ----

UI_StoryChapter::~UI_StoryChapter() {
  MarkDestroyed();
}

void UI_StoryChapter::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("chapterPicture", chapterPicture);
  visitor.Field("description", description);
  visitor.Field("descriptionFitter", descriptionFitter);
  visitor.Field("activeTasksBlock", activeTasksBlock);
  visitor.Field("completedTasksBlock", completedTasksBlock);
  visitor.Field("detailsBtn", detailsBtn);
  visitor.Field("detailsBtnIcon", detailsBtnIcon);
  visitor.Field("detailsBlock", detailsBlock);
  visitor.Field("fitter", fitter);
  visitor.Field("detailsFitter", detailsFitter);
  visitor.Field("detailsIconRotation", detailsIconRotation);
}

// The details start folded. The button flips what is actually shown, so it stays right after
// ShowDetails is called from elsewhere, as the screen does on opening.
void UI_StoryChapter::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  if (Engine::RectTransform* block = detailsBlock.Get())
    block->GetSceneObject().SetActive(false);
  if (UI_Button* button = detailsBtn.Get())
    button->TapClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { ShowDetails(!IsDetailsShown()); }});
}

// Reads the block's own switch, so a hidden parent does not make open details count as closed.
// With no block the answer is false.
bool UI_StoryChapter::IsDetailsShown() const {
  Engine::RectTransform* block = detailsBlock.Get();
  return block != nullptr && block->GetSceneObject().ActiveSelf();
}

// The usual texts and picture go in first and the completion listener is added afterwards, so what
// it writes for a finished chapter is not overwritten.
void UI_StoryChapter::MountData(GameModels::BM_StoryChapter& storyChapter) {
  model = &storyChapter;
  const auto& view = storyChapter.ViewData();
  SetOriginalPicture(chapterPicture, view.iconsdata().original_image());
  SetText(nameLabel, view.textname());
  SetText(description, view.textdescription());
  if (UI_TextFitter* sized = descriptionFitter.Get())
    sized->CheckAndUpdateTextSize();
  storyChapter.IsCompleted().InstantChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { OnCompletedChanged(); }});
  if (UI_StoryQuestsBlock* block = activeTasksBlock.Get()) {
    const auto* prefabs = Prefabs();
    UI_Style style = UI_StylesStorage::GetStyle("Quest_Active");
    block->MountData("c_tablet_quests_block_header_active",
                     prefabs != nullptr ? prefabs->prefab_ui_story_active_task() : std::string(),
                     &style, storyChapter.ActiveQuests());
  }
  if (UI_StoryQuestsBlock* block = completedTasksBlock.Get()) {
    const auto* prefabs = Prefabs();
    UI_Style style = UI_StylesStorage::GetStyle("Quest_Completed");
    block->MountData("c_tablet_quests_block_header_completed",
                     prefabs != nullptr ? prefabs->prefab_ui_story_completed_task() : std::string(),
                     &style, storyChapter.CompletedQuests());
  }
  // Sizes travel upwards: from the quest blocks to the details, and from the details to the
  // chapter's own fitter, which the season tracks in turn. Without a details fitter neither link
  // is made.
  if (UI_MinSizeContentFitter* details = detailsFitter.Get()) {
    for (UI_StoryQuestsBlock* block : {activeTasksBlock.Get(), completedTasksBlock.Get()})
      if (block != nullptr && block->Fitter() != nullptr)
        details->StartTrackFitter(*block->Fitter());
    if (UI_MinSizeContentFitter* own = fitter.Get())
      own->StartTrackFitter(*details);
  }
}

// Acts only when the chapter is complete; a change back to false leaves the completed look in
// place. Text and picture are replaced independently, so a chapter with only a completed picture
// keeps its usual description.
void UI_StoryChapter::OnCompletedChanged() {
  GameModels::BM_StoryChapter* chapter = model.Target();
  if (chapter == nullptr || !chapter->IsCompleted().Value())
    return;
  const auto& view = chapter->ViewData();
  if (!view.textdescription_completed().empty()) {
    SetText(description, view.textdescription_completed());
    if (UI_TextFitter* sized = descriptionFitter.Get())
      sized->CheckAndUpdateTextSize();
    // The new text may need another height, and the details are resized only after the text itself
    // has been fitted.
    if (UI_MinSizeContentFitter* details = detailsFitter.Get())
      details->UpdateMinSize();
  }
  if (!view.iconsdata_completed().original_image().empty())
    SetOriginalPicture(chapterPicture, view.iconsdata_completed().original_image());
}

// Open details turn the icon to zero rotation, folded ones to detailsIconRotation. The block is
// switched before the size update, otherwise the chapter would be measured in its former state.
void UI_StoryChapter::ShowDetails(bool show) {
  if (Engine::Image* iconImage = detailsBtnIcon.Get())
    iconImage->GetSceneObject().GetTransform().SetLocalEulerAngles(show ? glm::vec3(0.0f)
                                                                        : detailsIconRotation);
  if (Engine::RectTransform* block = detailsBlock.Get())
    block->GetSceneObject().SetActive(show);
  if (UI_MinSizeContentFitter* own = fitter.Get())
    own->UpdateMinSize();
}

// ---- season ----

UI_StorySeason::~UI_StorySeason() {
  MarkDestroyed();
}

void UI_StorySeason::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("chaptersContainer", chaptersContainer);
  visitor.Field("fitter", fitter);
}

// Starts one load per chapter. A block joins the chapters list when it arrives, so that list is in
// order of arrival, which need not be the model's order.
void UI_StorySeason::MountData(GameModels::BM_StorySeason& storySeason) {
  model = &storySeason;
  SetText(nameLabel, storySeason.ViewData().textname());
  const auto* prefabs = Prefabs();
  const std::string path = prefabs != nullptr ? prefabs->prefab_ui_story_chapter() : std::string();
  Engine::Transform* parent = chaptersContainer.Get();
  for (const auto& chapter : storySeason.Chapters()) {
    GameModels::BM_StoryChapter* chapterModel = chapter.get();
    CoreGameImpl::ResourceManager::Load<UI_StoryChapter>(
        path, WeakCallbacks(),
        Callback<UI_StoryChapter*>(this,
                                   [this, chapterModel](UI_StoryChapter* block) {
                                     if (block == nullptr)
                                       return;
                                     block->MountData(*chapterModel);
                                     chapters.push_back(block);
                                     if (fitter && block->Fitter() != nullptr)
                                       fitter->StartTrackFitter(*block->Fitter());
                                   }),
        parent != nullptr ? &parent->GetSceneObject() : &GetSceneObject());
  }
}

// Each chapter's fitter is untracked before its object is destroyed, so the season's fitter does
// not go on following a block that is gone. The list holds raw pointers and is cleared right
// after.
void UI_StorySeason::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  for (UI_StoryChapter* chapter : chapters) {
    if (fitter && chapter->Fitter() != nullptr)
      fitter->StopTrackFitter(*chapter->Fitter());
    BaseUtils::Destroy(&chapter->GetSceneObject());
  }
  chapters.clear();
  model.Reset();
}

// ---- screen ----

UI_TabletScreen::~UI_TabletScreen() {
  MarkDestroyed();
}

void UI_TabletScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("container", container);
  visitor.Field("containerFitter", containerFitter);
}

void UI_TabletScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (UI_Button* button = closeBtn.Get())
    button->TapClickEvent().AddListener(WeakCallbacks(),
                                        {this, [](IUI_TapHandler*) {
                                           if (IUI_Manager* ui = IUI_Manager::Instance())
                                             ui->ShowScreen(eScreenType::Ovenry);
                                         }});
  // Made once for the model they show: a content reused from its pool keeps
  // its blocks as the player left them, unless a reload took their model.
  const bool current =
      !seasons.empty() && std::all_of(seasons.begin(), seasons.end(), [](UI_StorySeason* season) {
        // The list must also be non-empty, as all_of over nothing is true and a first opening
        // would then build no seasons. One season that lost its model is enough to rebuild them
        // all.
        return season->Model() != nullptr;
      });
  if (current)
    return;
  DropSeasons();
  GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::BaseRoot().Narrative();
  // The old seasons are already dropped by now, so without a narrative the screen stays empty.
  if (narrative == nullptr)
    return;
  const auto* prefabs = Prefabs();
  const std::string path = prefabs != nullptr ? prefabs->prefab_ui_story_season() : std::string();
  Engine::RectTransform* parent = container.Get();
  for (const auto& season : narrative->Seasons()) {
    GameModels::BM_StorySeason* seasonModel = season.get();
    CoreGameImpl::ResourceManager::Load<UI_StorySeason>(
        path, WeakCallbacks(),
        Callback<UI_StorySeason*>(this,
                                  [this, seasonModel](UI_StorySeason* block) {
                                    if (block == nullptr)
                                      return;
                                    // Mounting a season starts the loads of its chapters, so they
                                    // may arrive within this call or after it.
                                    block->MountData(*seasonModel);
                                    seasons.push_back(block);
                                    if (containerFitter && block->Fitter() != nullptr)
                                      containerFitter->StartTrackFitter(*block->Fitter());
                                  }),
        parent != nullptr ? &parent->GetSceneObject() : &GetSceneObject());
  }
}

// Follows the same order as the season's cleanup: untrack, destroy, then forget the pointers,
// which would dangle otherwise.
void UI_TabletScreen::DropSeasons() {
  for (UI_StorySeason* season : seasons) {
    if (containerFitter && season->Fitter() != nullptr)
      containerFitter->StopTrackFitter(*season->Fitter());
    BaseUtils::Destroy(&season->GetSceneObject());
  }
  seasons.clear();
}

// Unfolds the first active chapter of each season. Chapters that were already open are not folded
// again.
void UI_TabletScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  for (UI_StorySeason* season : seasons) {
    for (UI_StoryChapter* chapter : season->Chapters()) {
      GameModels::BM_StoryChapter* chapterModel = chapter->Model();
      if (chapterModel != nullptr && chapterModel->IsActive().Value()) {
        chapter->ShowDetails(true);
        // Leaves only the inner loop, so the next season is still searched.
        break;
      }
    }
  }
}

}  // namespace CoreGame
