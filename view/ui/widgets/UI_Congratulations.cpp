/*
 * Fills the congratulation cards from the view data, the configs and the player's model, and runs
 * their animations. Showing a card does not fill it: the caller hands over the data through the
 * card's own MountData, while the base class handles the animations when the card shows or hides.
 * The cards with a list of slots go further, since their MountData also starts or stops the
 * animations of each slot's element. Texts travel as localisation keys and are translated when a
 * label is written.
 */
#include "view/ui/widgets/UI_Congratulations.h"

#include <algorithm>

#include "client_view_data/view_data_abilitiesproto.pb.h"
#include "client_view_data/view_data_chapters.pb.h"
#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_TextTip.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/shell/UI_SpriteStorages.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

using UiHelpers::SetText;

}  // namespace

// With 7 items and 5 slots the text gets 2; with 5 items and 5 slots the result is empty. The
// early return also keeps the unsigned subtraction below from wrapping around when there are fewer
// items than slots.
std::string OthersLabelText(size_t count, size_t slots) {
  if (count <= slots)
    return {};
  return CompositeFormatter::Format(LocalizationManager::GetText("c_common_plus_others"),
                                    {TextValue(static_cast<int64_t>(count - slots))});
}

void UI_AnimatedWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("animator", animator);
  visitor.Field("animations", animations);
}

void UI_AnimatedWidget::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  if (Engine::Animator* a = animator.Get())
    a->SetEnabled(true);
  // The list may hold empty references, which are skipped here and at hiding.
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Play();
}

void UI_AnimatedWidget::OnStartHiding(bool isInstant) {
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Stop();
  if (Engine::Animator* a = animator.Get())
    a->SetEnabled(false);
  UI_Widget::OnStartHiding(isInstant);
}

void UI_Congratulations_LvlUp::Describe(Engine::FieldVisitor& visitor) {
  UI_AnimatedWidget::Describe(visitor);
  visitor.Field("valueLabel", valueLabel);
}

// A lvl of 4 shows "5" with increaseLvlForShow and "4" without it.
void UI_Congratulations_LvlUp::MountData(uint32_t lvl, bool increaseLvlForShow) {
  SetText(valueLabel, std::to_string(increaseLvlForShow ? lvl + 1 : lvl));
}

void UI_Congratulations_Increase_Values::Describe(Engine::FieldVisitor& visitor) {
  UI_AnimatedWidget::Describe(visitor);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("valuesLabel", valuesLabel);
  visitor.Field("icon", icon);
  visitor.Field("descriptionLabel", descriptionLabel);
}

// header, description and valuesFormat are localisation keys, not finished texts; iconName is
// passed to the icon storage as it is. The count is widened to 64 bits, so no value of it turns
// negative in the text.
void UI_Congratulations_Increase_Values::MountData(const std::string& header,
                                                   const std::string& description,
                                                   const std::string& valuesFormat,
                                                   uint32_t count,
                                                   const std::string& iconName) {
  SetText(headerLabel, LocalizationManager::GetText(header));
  SetText(valuesLabel, CompositeFormatter::Format(LocalizationManager::GetText(valuesFormat),
                                                  {TextValue(static_cast<int64_t>(count))}));
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_OriginalIconsStorage::GetSprite(iconName).Path());
  SetText(descriptionLabel, LocalizationManager::GetText(description));
}

void UI_Congratulations_NewAvailable_Ability::Describe(Engine::FieldVisitor& visitor) {
  UI_AnimatedWidget::Describe(visitor);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("icon", icon);
  visitor.Field("descriptionLabel", descriptionLabel);
}

void UI_Congratulations_NewAvailable_Ability::MountData(const std::string& abilityId) {
  const client_view_data::ViewData_Abilities* data =
      CoreGameImpl::ClientConfigsAccessor::Instance()->AbilitiesViewData();
  // Stays null both when the view data as a whole is absent and when it has no entry for this id,
  // so one check covers the two cases.
  const client_view_data::ViewData_AbilityInfo* info = nullptr;
  if (data != nullptr) {
    const auto it = data->abilities().find(abilityId);
    if (it != data->abilities().end())
      info = &it->second;
  }
  // Thrown before any label or icon is written, so a failed call leaves the card with its former
  // content.
  if (info == nullptr)
    throw NullReferenceException("No view data for the ability '" + abilityId + "'.");
  SetText(nameLabel, LocalizationManager::GetText(info->textname()));
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_OriginalIconsStorage::GetSprite(info->icon()).Path());
  SetText(descriptionLabel, LocalizationManager::GetText(info->textdescription()));
}

// ---- the unlocked object's icon ----

UI_UnlockedElement::~UI_UnlockedElement() {
  MarkDestroyed();
}

void UI_UnlockedElement::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("background", background);
  visitor.Field("frame", frame);
  visitor.Field("label", label);
  visitor.Field("tipButton", tipButton);
  visitor.Field("animations", animations);
  visitor.Field("tipTextName", tipTextName);
}

void UI_UnlockedElement::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  UI_Button* button = tipButton.Get();
  if (button == nullptr)
    return;
  // The listener reads tipTextName at the tap, not now. It can therefore be added once, before any
  // data is mounted, and a later MountData changes the tip without registering again.
  static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
      WeakCallbacks(),
      {this, [this](IUI_TapHandler*) { ShowTextTipOver(tipButton.Get(), tipTextName); }});
}

void UI_UnlockedElement::MountData(const std::string& typeId) {
  // The id is stored before the lookup, so EnvObjTypeId already names the new object if Find
  // fails.
  envObjTypeId = typeId;
  const client_view_data::ViewData_EnvObject& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(typeId);
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  // The tip carries what the element does not already show. tipTextName takes the key and not the
  // translated text, unlike the label, and it replaces whatever value was set in the editor.
  if (Engine::TextLabel* l = label.Get()) {
    l->SetText(LocalizationManager::GetText(view.textname()));
    tipTextName = view.textdescription();
  } else {
    tipTextName = view.textname();
  }
}

// The object is activated before its animations play, and StopAnimsAndHide goes the opposite way,
// stopping them while the object is still active. Keep the two in mirrored order.
void UI_UnlockedElement::PlayAnimsAndShow() {
  GetSceneObject().SetActive(true);
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Play();
}

void UI_UnlockedElement::StopAnimsAndHide() {
  for (const auto& animation : animations.items)
    if (UI_Animation* a = animation.Get())
      a->Stop();
  GetSceneObject().SetActive(false);
}

void UI_UnlockedElement::SetStyle(UI_Style* style) {
  UI_Behaviour::SetStyle(style);
  // A null style still reaches the base class, but the colours and materials set earlier stay as
  // they are.
  if (style == nullptr)
    return;
  if (Engine::Image* image = icon.Get()) {
    image->SetColor(style->ContentColor());
    image->SetMaterial(style->MainMaterial());
  }
  if (Engine::Image* image = background.Get()) {
    image->SetColor(style->BackgroundColor());
    image->SetMaterial(style->MainMaterial());
  }
  // The frame takes only a colour; the style's main material goes to the icon and the background.
  if (Engine::Image* image = frame.Get())
    image->SetColor(style->FrameColor());
  if (Engine::TextLabel* l = label.Get())
    l->SetColor(style->TextColor());
}

// ---- newly available decoration objects ----

void UI_Congratulations_NewAvailable_EnvObjects::Describe(Engine::FieldVisitor& visitor) {
  UI_AnimatedWidget::Describe(visitor);
  visitor.Field("widgetTitle", widgetTitle);
  visitor.Field("othersLabel", othersLabel);
  visitor.Field("unlockedObjectsView", unlockedObjectsView);
}

void UI_Congratulations_NewAvailable_EnvObjects::MountData(const std::vector<std::string>& ids) {
  SetText(widgetTitle, LocalizationManager::GetText("c_new_decor_title"));
  const size_t slots = unlockedObjectsView.items.size();
  SetText(othersLabel, OthersLabelText(ids.size(), slots));
  // The loop runs over the slots, not the ids, so slots left over from an earlier, longer list are
  // hidden. With 3 slots and 5 ids, slots 0 to 2 show ids 0 to 2 and the others label counts 2;
  // with 1 id, slots 1 and 2 are hidden and the label is empty.
  for (size_t i = 0; i < slots; ++i) {
    UI_UnlockedElement* element = unlockedObjectsView.items[i].Get();
    if (element == nullptr)
      continue;
    if (i < ids.size()) {
      element->MountData(ids[i]);
      element->PlayAnimsAndShow();
    } else {
      element->StopAnimsAndHide();
    }
  }
}

// ---- a new production station ----

void UI_Congratulations_NewAvailable_Product::Describe(Engine::FieldVisitor& visitor) {
  UI_AnimatedWidget::Describe(visitor);
  visitor.Field("productLabel", productLabel);
  visitor.Field("productIcon", productIcon);
  visitor.Field("othersLabel", othersLabel);
  visitor.Field("unlockedRecipes", unlockedRecipes);
}

// The pointers returned belong to the model's recipes, so they are for use at once and not for
// keeping. Without a model or configs the list is empty, which the card shows as no recipes at
// all, not as an error.
std::vector<const GameModels::BM_Recipe*> UI_Congratulations_NewAvailable_Product::RecipesOf(
    const std::string& productTypeId) {
  std::vector<const GameModels::BM_Recipe*> found;
  GameModels::BM_Root* model = HudModel();
  const auto* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  if (model == nullptr || configs == nullptr)
    return found;
  const config_game::EnvObjType& station = configs->EnvObjects().Find(productTypeId);
  const std::string& own = station.prod().storedtokentypeid();
  const std::vector<std::string>& made = model->EnvironmentsModel().AvailableProdResults();
  const auto isMade = [&made](const std::string& token) {
    return std::find(made.begin(), made.end(), token) != made.end();
  };
  // Suppose the station's own token is b and the tokens made are a, b and c. A recipe of a and b
  // is listed; one of a and d is not, since d is not made; one of a and c is not, since it does
  // not use b. If b itself were not among the tokens made, no recipe could pass.
  for (const auto& entry : model->Productions().Recipes().Elements()) {
    const GameModels::BM_Recipe* recipe = entry.second.get();
    if (recipe == nullptr)
      continue;
    const std::vector<std::string>& ingredients = recipe->SortedIngridients();
    // all_of holds for a recipe without ingredients, but the search for the station's own token
    // then fails, so such a recipe is left out.
    if (std::all_of(ingredients.begin(), ingredients.end(), isMade) &&
        std::find(ingredients.begin(), ingredients.end(), own) != ingredients.end())
      found.push_back(recipe);
  }
  return found;
}

void UI_Congratulations_NewAvailable_Product::MountData(const std::string& productTypeId) {
  const client_view_data::ViewData_EnvObject& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(productTypeId);
  if (Engine::Image* image = productIcon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  SetText(productLabel, LocalizationManager::GetText(view.textname()));
  // Fetched once for both the others label and the slots, so the number left out and the recipes
  // shown come from the same list.
  const std::vector<const GameModels::BM_Recipe*> recipes = RecipesOf(productTypeId);
  const size_t slots = unlockedRecipes.items.size();
  SetText(othersLabel, OthersLabelText(recipes.size(), slots));
  for (size_t i = 0; i < slots; ++i) {
    UI_RecipeElement* element = unlockedRecipes.items[i].Get();
    if (element == nullptr)
      continue;
    if (i < recipes.size()) {
      element->MountData(*recipes[i]);
      element->PlayAnimsAndShow();
    } else {
      element->StopAnimsAndHide();
    }
  }
}

// ---- a completed chapter part ----

void UI_Congratulations_ChaptersPartComplete::Describe(Engine::FieldVisitor& visitor) {
  UI_AnimatedWidget::Describe(visitor);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("descriptionLabel", descriptionLabel);
}

void UI_Congratulations_ChaptersPartComplete::MountData(int32_t chapterIndex,
                                                        int32_t chapterPartIndex) {
  // Widened before adding 1, so even the largest 32-bit index cannot overflow.
  const int64_t chapter = static_cast<int64_t>(chapterIndex) + 1;
  const int64_t part = static_cast<int64_t>(chapterPartIndex) + 1;
  GameModels::BM_Root* model = HudModel();
  GameModels::BM_Narrative* narrative = model != nullptr ? model->Narrative() : nullptr;
  if (narrative == nullptr)
    throw NullReferenceException("No chapters to show the completed part of.");
  // The index is checked before the chapter is read, and both failures are thrown before a label
  // changes.
  const auto& chapters = narrative->Chapters().AllChapters();
  if (chapterIndex < 0 || static_cast<size_t>(chapterIndex) >= chapters.size())
    throw NullReferenceException("No chapter at index " + std::to_string(chapterIndex) + ".");
  const int64_t parts = chapters[static_cast<size_t>(chapterIndex)]->StaticViewData().parts_size();
  // part already counts from 1, so it equals the number of parts exactly at the last one. In a
  // first chapter of 3 parts, part index 2 gives 3 and the header for the whole chapter, filled
  // with 1 alone; part index 1 gives 2 and the part header, filled with 1 and 2.
  SetText(headerLabel, part == parts
                           ? CompositeFormatter::Format(
                                 LocalizationManager::GetText("chapter_fully_completed_header"),
                                 {TextValue(chapter)})
                           : CompositeFormatter::Format(
                                 LocalizationManager::GetText("chapters_part_completed_header"),
                                 {TextValue(chapter), TextValue(part)}));
  // The description has one text for both cases and gets the chapter and the part even when the
  // header names only the chapter.
  SetText(descriptionLabel,
          CompositeFormatter::Format(LocalizationManager::GetText("chapters_part_completed_desc"),
                                     {TextValue(chapter), TextValue(part)}));
}

}  // namespace CoreGame
