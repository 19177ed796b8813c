/*
 * Draws one order row from a weakly held portion. MountData stores the portion and calls
 * UpdateView, which fills the icon, texts and ribbon, then calls the virtual UpdateStateView for
 * the parts that follow progress, the count and the gold. The text fitter runs last, when the
 * texts are in place. Once the portion is gone or cleared, the update methods return early and
 * leave the row as it was last drawn.
 */
#include "view/ui/cooking/UI_OrderPortion.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Style.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

// Six hex digits, red, green and blue, no alpha.
std::string HexRgb(const glm::vec4& color) {
  const auto channel = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  // Six digits and the terminating zero take seven of the eight bytes.
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g),
                channel(color.b));
  return text;
}

}  // namespace

UI_OrderPortion::~UI_OrderPortion() {
  MarkDestroyed();
}

void UI_OrderPortion::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("includeInCooking", includeInCooking);
  visitor.Field("icon", icon);
  visitor.Field("fastCookingColor", fastCookingColor);
  visitor.Field("dishType", dishType);
  visitor.Field("dishTypeTags", dishTypeTags);
  visitor.Field("count", count);
  visitor.Field("description", description);
  visitor.Field("reward", reward);
  visitor.Field("typeRibbon", typeRibbon);
  visitor.Field("typeLabel", typeLabel);
  visitor.Field("textFitter", textFitter);
}

void UI_OrderPortion::SetText(const Engine::Ref<Engine::TextLabel>& label,
                              const std::string& text) {
  if (Engine::TextLabel* l = label.Get())
    l->SetText(text);
}

void UI_OrderPortion::MountData(GameModels::BM_SubTask_OrderPortion& portion) {
  // Held weakly, so the row does not keep the portion alive and must check Target() before each
  // use.
  subTask = WeakRef<GameModels::BM_SubTask_OrderPortion>(&portion);
  UpdateView();
}

void UI_OrderPortion::UpdateView() {
  GameModels::BM_SubTask_OrderPortion* portion = subTask.Target();
  if (portion == nullptr)
    return;
  const auto& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(portion->EntryTypeId());
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  SetText(description, LocalizationManager::GetText(view.textname()));

  // A portion may have no recipe; the dish type is then empty, no time is shown and the ribbon is
  // hidden.
  const GameModels::BM_Recipe* recipe = portion->RecipeModel();
  const std::string dish = recipe != nullptr ? recipe->GetUiDishType() : std::string();
  // A dish type of Dessert and a time of 5m give "Dessert | 5m". For a fast recipe only the time
  // is wrapped in the colour tag, so the dish type keeps the label's own colour.
  if (recipe != nullptr && recipe->HasCookingTime()) {
    std::string time = LocalizationManager::GetTimeString(
        std::chrono::duration_cast<Duration>(recipe->CookingTime()));
    if (recipe->IsFast())
      time =
          CompositeFormatter::Format("<color=#{0}>{1}</color>", {HexRgb(fastCookingColor), time});
    SetText(dishType, CompositeFormatter::Format("{0} | {1}", {dish, time}));
    if (TaggedDummyBehaviour* tags = dishTypeTags.Get())
      tags->RegisterDynamicGameTag({cCookingTimeTag});
  } else {
    SetText(dishType, dish);
  }

  // Special wins over difficult: a recipe that is both gets the special ribbon and text. One that
  // is only difficult gets the common ribbon, and one that is neither hides it.
  const bool special = recipe != nullptr && recipe->IsSpecial();
  if (Engine::Image* ribbon = typeRibbon.Get()) {
    ribbon->SetSpriteName(special ? UI_CommonIconsStorage::GetOrderRibbon_Special().Path()
                                  : UI_CommonIconsStorage::GetOrderRibbon_Common().Path());
    ribbon->GetSceneObject().SetActive(special || (recipe != nullptr && recipe->IsDifficult()));
  }
  SetText(typeLabel, LocalizationManager::GetText(special ? "cooking_type_special"
                                                          : "cooking_type_difficult"));

  // Called through the virtual method, so a derived row can replace the count and reward part
  // while keeping the rest of the drawing.
  UpdateStateView();
  if (UI_TextFitter* fitter = textFitter.Get())
    fitter->CheckAndUpdateTextSize();
}

void UI_OrderPortion::DefaultStateView() {
  GameModels::BM_SubTask_OrderPortion* portion = subTask.Target();
  if (portion == nullptr)
    return;
  SetText(count, CompositeFormatter::Format(
                     "x{0}", {portion->GetUiRemainingProgressValue(includeInCooking)}));
  for (const auto& token : portion->RewardList().RewardsTokens()) {
    if (token->ItemTypeId() != "gold")
      continue;
    // At a progress of 0.25 the share left is 0.75, and the token is asked for that part of its
    // amount.
    const float left = 1.0f - portion->GetUiProgressPercent();
    SetText(reward,
            CompositeFormatter::Format(
                "{0}{1}", {LocalizationManager::GetSmile(token->TokenData().textsymbol(), false),
                           token->GetUiPercentCount(left)}));
    // Stops at the first gold token, so further gold rewards are not added up.
    return;
  }
  // Reached only without a gold reward; it wipes the text a previously mounted portion may have
  // left.
  SetText(reward, "");
}

// Restyles the icon and the description only; the other labels keep their colours. A null style
// still reaches the base class but changes nothing here.
void UI_OrderPortion::SetStyle(UI_Style* style) {
  UI_Behaviour::SetStyle(style);
  if (style == nullptr)
    return;
  if (Engine::Image* image = icon.Get()) {
    image->SetMaterial(style->MainMaterial());
    image->SetColor(style->ContentColor());
  }
  if (Engine::TextLabel* label = description.Get())
    label->SetColor(style->TextColor());
}

void UI_OrderPortion::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // Drops the portion, so a later UpdateView on this row does nothing until the next MountData.
  Clear();
}

}  // namespace CoreGame
