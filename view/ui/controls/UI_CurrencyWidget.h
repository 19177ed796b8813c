#pragma once
// UI_CurrencyWidget: one currency amount (icon and count, gold in
// hundredths as the model writes it) that follows the mounted element's
// amount. Clear drops the subscription and keeps what is shown. An owner
// that outlives a desync reload mounts it from its own MountModel and clears
// it at its release (UI_ModelWidget). ClickEvent is null without an action
// button. Shown and hidden by its owner through the widget lifecycle. Main
// thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"

class IUI_TapHandler;

namespace GameModels {
class BM_ValuableElement;
}

namespace CoreGame {

class UI_CurrencyWidget : public UI_Widget {
 public:
  ~UI_CurrencyWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_ValuableElement& currency);
  void Clear();
  IWeakEventArgs1<IUI_TapHandler*>* ClickEvent();
  GameModels::BM_ValuableElement* Model() const { return model; }

  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<UI_Button> actionButton;

 private:
  void Redraw();

  GameModels::BM_ValuableElement* model = nullptr;
  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
