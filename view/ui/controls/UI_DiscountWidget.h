#pragma once
// UI_DiscountWidget: a discount badge. 0 hides it; a positive discount shows
// layer 0 with "m_common_discount_positive", a negative one layer 1 with
// "m_common_discount_negative", each translation used as a format of the
// discount value. Main thread only.
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_LayeredElement.h"

namespace CoreGame {

class UI_DiscountWidget : public UI_Behaviour {
 public:
  static constexpr int cLAYER_POSITIVE = 0;
  static constexpr int cLAYER_NEGATIVE = 1;

  ~UI_DiscountWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetDiscount(int discount);

  Engine::Ref<Engine::TextLabel> discountLabel;
  Engine::Ref<UI_LayeredElement> layers;
};

}  // namespace CoreGame
