/*
 * Turns a signed discount into a layer, a localised text and visibility, with zero hiding the
 * whole object.
 */
#include "view/ui/controls/UI_DiscountWidget.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_LayeredElement.h"

namespace CoreGame {

void UI_DiscountWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("discountLabel", discountLabel);
  visitor.Field("layers", layers);
}

void UI_DiscountWidget::SetDiscount(int discount) {
  if (discount == 0) {
    // The label and layers keep their old content while hidden; the next non-zero value sets them
    // again.
    GetSceneObject().SetActive(false);
    return;
  }
  const bool positive = discount > 0;
  if (UI_LayeredElement* l = layers.Get())
    l->TurnOnOnly(positive ? cLAYER_POSITIVE : cLAYER_NEGATIVE);
  GetSceneObject().SetActive(true);
  const std::string format = Kelvra::Game::LocalizationManager::GetText(
      positive ? "m_common_discount_positive" : "m_common_discount_negative");
  // The number keeps its sign: -15 picks the negative layer and text, and the format receives -15,
  // not 15.
  if (Engine::TextLabel* label = discountLabel.Get())
    label->SetText(CompositeFormatter::Format(format, {discount}));
}

}  // namespace CoreGame
