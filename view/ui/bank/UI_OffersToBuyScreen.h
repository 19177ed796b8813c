#pragma once
// The offers screen (OffersToBuy): the active offers of one offers group as
// two swipeable cards. Each offer's content (artwork, texts, reward counts,
// an optional countdown and the "buy_btn" purchase button) is its lot's
// PromoURL template, loaded once per mount and lent to the card showing the
// lot; only the latest unmet content request is served. Shown, left and
// bought offers are reported ("offer_show", "offer_close", "offer_accept").
// A real-money purchase closes the input and shows WaitingForProcessing
// until its request completes; any completed purchase returns to the
// previous screen. A PromoURL that is not a safe resource path is logged and
// never loaded (nor opened as a link). Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLot.h"
#include "view/ui/controls/UI_SwipeElement.h"
#include "view/ui/controls/UI_SwipeWidget.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace Engine {
class TextLabel;
}

namespace CoreGame {

using OfferLot = GameModels::BM_TradeLot*;

class UI_OffersToBuy_Content : public UI_Behaviour {
 public:
  ~UI_OffersToBuy_Content() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Enable();
  void Disable();

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

class IOffersToBuyGetCardContent {
 public:
  virtual ~IOffersToBuyGetCardContent() = default;
  virtual void FreeContent(GameModels::BM_TradeLot* model) = 0;
  virtual void GetContent(GameModels::BM_TradeLot* model,
                          WeakDelegateArgs1<UI_OffersToBuy_Content*> readyCallback) = 0;
};

class UI_OffersToBuy_Card : public UI_SwipeElement<OfferLot> {
 public:
  UI_OffersToBuy_Card();
  ~UI_OffersToBuy_Card() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  const OfferLot& CurrentData() const override { return currentData; }
  void SetCurrentData(const OfferLot& data) override { currentData = data; }
  void MountData(const OfferLot& data) override;
  void Clear() override;
  void Init(IOffersToBuyGetCardContent* provider) { contentProvider = provider; }
  void TryInitContent(UI_OffersToBuy_Content& readyContent);
  UI_OffersToBuy_Content* CurrentReadyContent() const { return currentReadyContent.Target(); }

  IWeakEventArgs1<OfferLot>& LotMountEvent() { return lotMountEvent; }
  IWeakEventArgs1<OfferLot>& LotClearEvent() { return lotClearEvent; }
  IWeakEventArgs1<OfferLot>& LotBuyEvent() { return lotBuyEvent; }
  IWeakEventArgs0& LotBoughtEvent() { return lotBoughtEvent; }

  static constexpr const char* description_Base_Key = "description";

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> expiredWidget;
  Engine::Ref<Engine::SceneObject> contentHolder;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void Lock(bool locked);

  OfferLot currentData = nullptr;
  WeakRef<UI_OffersToBuy_Content> currentReadyContent;
  IOffersToBuyGetCardContent* contentProvider = nullptr;
  std::unique_ptr<WeakCallbacksStorage> localCallbacksStorage;
  WeakEventArgs1<OfferLot> lotMountEvent;
  WeakEventArgs1<OfferLot> lotClearEvent;
  WeakEventArgs1<OfferLot> lotBuyEvent;
  WeakEventArgs0 lotBoughtEvent;
  bool locked = false;
};

class UI_OffersToBuyGroupWidget : public UI_SwipeWidget<OfferLot> {
 public:
  ~UI_OffersToBuyGroupWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void Init(IOffersToBuyGetCardContent* provider);
  UI_OffersToBuy_Card* CurrentCard() const { return currentCard.Get(); }
  UI_OffersToBuy_Card* NextCard() const { return nextCard.Get(); }

  Engine::Ref<UI_OffersToBuy_Card> currentCard;
  Engine::Ref<UI_OffersToBuy_Card> nextCard;

 protected:
  void OnConstructed() override;
};

class UI_OffersToBuyScreen : public UI_Widget_Content, public IOffersToBuyGetCardContent {
 public:
  UI_OffersToBuyScreen();
  ~UI_OffersToBuyScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_OffersGroupEntry* model);
  void FreeContent(GameModels::BM_TradeLot* model) override;
  void GetContent(GameModels::BM_TradeLot* model,
                  WeakDelegateArgs1<UI_OffersToBuy_Content*> readyCallback) override;
  size_t PreparedCount() const { return preparedLots.size(); }

  Engine::Ref<UI_OffersToBuyGroupWidget> groupWidget;
  Engine::Ref<Engine::SceneObject> noOffersAvailableWidget;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  void PrepareCardsContent();
  void ClearContents();

  WeakRef<GameModels::BM_OffersGroupEntry> currentModel;
  std::map<GameModels::BM_TradeLot*, WeakRef<UI_OffersToBuy_Content>> preparedLots;
  std::optional<std::pair<GameModels::BM_TradeLot*, WeakDelegateArgs1<UI_OffersToBuy_Content*>>>
      activeGetContentCallback;
  std::vector<WeakDelegateArgs1<UI_OffersToBuy_Content*>> loaders;
  std::unique_ptr<WeakCallbacksStorage> loadingCallbacksStorage;
};

class UI_OffersToBuyScreen_Frame : public UI_Screen_Specific<UI_OffersToBuyScreen> {
 public:
  ~UI_OffersToBuyScreen_Frame() override { MarkDestroyed(); }
  void MountModel(GameModels::BM_OffersGroupEntry* model);
  // The mount of IUI_Manager::ShowScreenMounted.
  void MountData(GameModels::BM_OffersGroupEntry& group) { MountModel(&group); }
  GameModels::BM_OffersGroupEntry* Model() const { return model.Target(); }

 protected:
  void OnSpecificContentLoaded(UI_OffersToBuyScreen* loaded) override;

 private:
  void UpdateLoadedContent();
  WeakRef<GameModels::BM_OffersGroupEntry> model;
};

}  // namespace CoreGame
