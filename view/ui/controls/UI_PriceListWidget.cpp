#include "view/ui/controls/UI_PriceListWidget.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_PriceList.h"
#include "schemas/view_rules/SpriteNames.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"

namespace CoreGame {

void UI_PriceWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("label", label);
  visitor.Field("icon", icon);
  visitor.Field("isUseFormattedText", isUseFormattedText);
}

void UI_PriceWidget::MountData(const GameModels::BM_Price& price) {
  if (isUseFormattedText) {
    if (Engine::TextLabel* l = label.Get())
      l->SetText(price.GetUiPriceTextFormated("{0}{1}", false));
  } else {
    if (Engine::TextLabel* l = label.Get())
      l->SetText(price.GetUiPriceText(false));
    // A price without an icon of its own (a store price: its text names the
    // currency) shows none rather than a storage's default.
    if (Engine::Image* i = icon.Get()) {
      const std::string* name = ViewRules::VisibleSmallIcon(&price.ViewDataIcons());
      i->SetEnabled(name != nullptr);
      if (name != nullptr)
        i->SetSpriteName(UI_CommonIconsStorage::GetSprite(*name).Path());
    }
  }
  if (Engine::RectTransform* rect = RectTransform())
    Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void UI_PriceListWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("priceWidgets", priceWidgets);
}

void UI_PriceListWidget::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  enoughMoneyChanged.InitAddedEvent([self = WeakRef<UI_PriceListWidget>(this)](
                                        const WeakDelegate<UI_PriceListWidget*>& listener) {
    if (UI_PriceListWidget* w = self.Target())
      listener.Invoke(w);
  });
}

void UI_PriceListWidget::MountData(GameModels::BM_PriceList& priceList) {
  // A remounted (pooled) row follows only its new list.
  listCallbacks.Clear();
  priceList.OnPriceChanged().AddListener(
      listCallbacks, {this, [this, list = WeakRef<GameModels::BM_PriceList>(&priceList)] {
                        UpdatePrices(list.Target());
                      }});
  UpdatePrices(&priceList);
}

void UI_PriceListWidget::UpdatePrices(const GameModels::BM_PriceList* priceList) {
  const size_t count = priceWidgets.items.size();
  size_t index = 0;
  if (priceList != nullptr)
    for (const auto& price : priceList->Prices()) {
      if (index >= count)
        break;
      if (UI_PriceWidget* w = priceWidgets[index]) {
        w->GetSceneObject().SetActive(true);
        if (price != nullptr)
          w->MountData(*price);
      }
      ++index;
    }
  for (; index < count; ++index)
    if (UI_PriceWidget* w = priceWidgets[index])
      w->GetSceneObject().SetActive(false);
}

}  // namespace CoreGame
