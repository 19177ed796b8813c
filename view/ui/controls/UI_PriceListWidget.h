#pragma once
// UI_PriceListWidget: a row of price widgets. Each price of the list takes
// the next widget (shown); prices beyond the widgets are not shown, widgets
// beyond the prices are hidden. The row redraws on every price change of the
// mounted list, and a new mount replaces the old list. Price texts come from the model as it writes
// them (gold in hundredths); a price without a small icon (a store price) hides the widget's icon;
// nothing here colours a price by affordability. EnoughMoneyChangedEvent
// calls a new listener at once and never later. Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_Price;
class BM_PriceList;
}  // namespace GameModels

namespace CoreGame {

class UI_PriceWidget : public UI_Behaviour {
 public:
  ~UI_PriceWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const GameModels::BM_Price& price);

  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<Engine::Image> icon;
  bool isUseFormattedText = false;
};

class UI_PriceListWidget : public UI_Behaviour {
 public:
  ~UI_PriceListWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_PriceList& priceList);
  void UpdatePrices(const GameModels::BM_PriceList* priceList);
  IWeakEventArgs1<UI_PriceListWidget*>& EnoughMoneyChangedEvent() { return enoughMoneyChanged; }

  Engine::RefList<UI_PriceWidget> priceWidgets;

 protected:
  void InitialPrepare() override;

 private:
  WeakEventArgs1<UI_PriceListWidget*> enoughMoneyChanged;
  WeakCallbacksStorage listCallbacks;
};

}  // namespace CoreGame
