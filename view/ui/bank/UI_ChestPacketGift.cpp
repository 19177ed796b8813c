/*
 * Puts a reward's first token on a card: the view data gives the sprite, the model formats the
 * count. Icon and label are independent, so a template may have just one of them.
 */
#include "view/ui/bank/UI_ChestPacketGift.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "model/inventory/BM_ValuableElement.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

void UI_ChestPacketGift::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("icon", icon);
  visitor.Field("count", count);
}

void UI_ChestPacketGift::MountData(const config_game::Reward& reward) {
  if (reward.tokens_size() == 0)
    return;
  const config_game::TokenRewardEntry& token = reward.tokens(0);
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  // Thrown before the icon or label is touched, so the card keeps its template look; the lootbox
  // window catches the exception and keeps the card.
  if (accessor == nullptr)
    throw NullReferenceException("Element with " + token.tokentypeid() + " not found.");
  const client_view_data::ViewData_Token& view = accessor->TokensData().Find(token.tokentypeid());
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  if (Engine::TextLabel* label = count.Get())
    label->SetText(
        GameModels::BM_ValuableElement::GetUiCount(token.tokentypeid(), token.count(), false));
}

// Destroys the whole game object of the card, not just this component.
void UI_ChestPacketGift::Remove() {
  BaseUtils::DestroyGo(this);
}

}  // namespace CoreGame
