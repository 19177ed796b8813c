/*
 * Shows the lots of one offer group on two swipe cards and fills them with templates loaded per
 * lot. The frame passes its group to the screen, which mounts the lots on the group widget and
 * then starts the loads. A card asks the screen for content through GetContent, is answered at
 * once or when the load ends, and hands the content back through FreeContent; the screen keeps
 * charge of these objects and destroys them in ClearContents. A purchase travels from the lot's
 * operation events through the card's input lock to the screen, which reports it and returns to
 * the previous screen.
 */
#include "view/ui/bank/UI_OffersToBuyScreen.h"

#include <algorithm>
#include <exception>

#include "config_game/config_shop.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_RewardEnvObject.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/input/ICS_GlobalGameState.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

namespace {

ILog& OffersToBuyScreenLog() {
  static const auto log = LogManager::GetLogger("UI_OffersToBuyScreen");
  return *log;
}

using UiHelpers::ShowProcessing;

Engine::TextLabel* FirstTextIn(Engine::SceneObject& object) {
  return object.GetComponentInChildren<Engine::TextLabel>();
}

}  // namespace

// ---- content ----

void UI_OffersToBuy_Content::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("canvasGroup", canvasGroup, Engine::FieldFlag::Required);
}

void UI_OffersToBuy_Content::Enable() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
  }
}

// The content stays visible but dimmed to 35 percent and stops taking input. The availability
// listener set in TryInitContent switches between this state and Enable.
void UI_OffersToBuy_Content::Disable() {
  if (Engine::CanvasGroup* group = canvasGroup.Get()) {
    group->SetAlpha(0.35f);
    group->SetInteractable(false);
  }
}

// ---- card ----

UI_OffersToBuy_Card::UI_OffersToBuy_Card()
    : localCallbacksStorage(std::make_unique<WeakCallbacksStorage>()) {}

UI_OffersToBuy_Card::~UI_OffersToBuy_Card() {
  MarkDestroyed();
}

void UI_OffersToBuy_Card::Describe(Engine::FieldVisitor& visitor) {
  UI_SwipeElement<OfferLot>::Describe(visitor);
  visitor.Field("expiredWidget", expiredWidget);
  visitor.Field("contentHolder", contentHolder, Engine::FieldFlag::Required);
}

// The early return keeps DisableAllInput and FreeAllInput paired: the calls true, true, false give
// one disable and one free. MountData, Clear and the completion listener can therefore all call
// Lock(false) without knowing whether this card holds the lock.
void UI_OffersToBuy_Card::Lock(bool lock) {
  if (lock == locked)
    return;
  locked = lock;
  if (ICS_GlobalGameState* state = ICS_GlobalGameState::Instance()) {
    if (lock)
      state->DisableAllInput(GetSceneObject());
    else
      state->FreeAllInput(GetSceneObject());
  }
  ShowProcessing(lock);
}

// Gives up the old lot before taking the new one. The clear event and FreeContent need the old
// pointer, so they must run before currentData is overwritten. Mounting null just empties the
// card, and mounting the same lot again returns its content and asks for it anew.
void UI_OffersToBuy_Card::MountData(const OfferLot& data) {
  if (currentData != nullptr) {
    lotClearEvent.Invoke(currentData);
    if (contentProvider != nullptr)
      contentProvider->FreeContent(currentData);
  }
  currentData = data;
  // Raised for null too, so listeners also hear that the card was emptied.
  lotMountEvent.Invoke(data);
  // Ends everything tied to the previous lot, including the completion listener that would have
  // released the lock. That is why the release has to follow by hand.
  localCallbacksStorage->Clear();
  // A purchase this card locked for ends with its lot: the input is freed.
  Lock(false);
  currentReadyContent = nullptr;
  if (data == nullptr)
    return;
  // The listeners below hold the lot weakly and check it when they run, so they do not keep it
  // alive.
  WeakRef<GameModels::BM_TradeLot> lotRef(data);
  data->IsAvailable().ChangeEvent().AddListener(
      *localCallbacksStorage,
      {this, [this, lotRef](IEventedProperty<GameModels::BM_TradeLot, bool>* available) {
         Engine::SceneObject* expired = expiredWidget.Get();
         GameModels::BM_TradeLot* lot = lotRef.Target();
         if (expired == nullptr || lot == nullptr)
           return;
         // An unavailable lot turns the expired mark on only while it is still relevant. If it is
         // also no longer relevant, the mark stays as it was.
         if (available->Value())
           expired->SetActive(false);
         else if (!lot->IsNoLongerRelevant().Value())
           expired->SetActive(true);
       }});
  // The answer may come inside this call, when the template is prepared, or later from a load. The
  // delegate is tied to localCallbacksStorage, which the next mount or Clear empties, so an answer
  // meant for an earlier lot does not reach the card.
  if (contentProvider != nullptr)
    contentProvider->GetContent(
        data, WeakDelegateArgs1<UI_OffersToBuy_Content*>(
                  *localCallbacksStorage, {this, [this](UI_OffersToBuy_Content* content) {
                                             if (content == nullptr)
                                               return;
                                             if (Engine::SceneObject* holder = contentHolder.Get())
                                               content->GetSceneObject().SetParent(holder, false);
                                             // The content arrives inactive and is activated after
                                             // this step. If filling it throws, the error is
                                             // logged and the half-filled template stays hidden
                                             // while the card itself goes on working.
                                             try {
                                               TryInitContent(*content);
                                             } catch (const std::exception& error) {
                                               OffersToBuyScreenLog().Error(
                                                   "An offer content cannot show its lot.", error);
                                               return;
                                             }
                                             content->GetSceneObject().SetActive(true);
                                           }}));
  GameModels::M_AbstractOperationData& operation = data->GetOperationData();
  // Decided once per mount. A lot with a real price locks the input from request to completion;
  // for other lots the request just raises lotBuyEvent.
  const bool real = UI_BankLotWidget::HasRealPrice(*data);
  operation.RequestCreatedEvent().AddListener(*localCallbacksStorage,
                                              {this, [this, real, lotRef](Requests::IRequest&) {
                                                 if (real)
                                                   Lock(true);
                                                 lotBuyEvent.Invoke(lotRef.Target());
                                               }});
  operation.RequestCompletedEvent().AddListener(*localCallbacksStorage,
                                                {this, [this](Requests::IRequest&) {
                                                   // The input is freed before the event goes out,
                                                   // because the screen answers that event by leaving
                                                   // for the previous screen. For a lot that did not
                                                   // lock, this call changes nothing.
                                                   Lock(false);
                                                   lotBoughtEvent.Invoke();
                                                 }});
}

// Fills the template by looking its parts up by name. Prepared content is reused when its lot
// comes back to a card, so this can run several times on one object and has to reset what an
// earlier run left. It throws when there is no lot or no accessor; MountData catches that.
void UI_OffersToBuy_Card::TryInitContent(UI_OffersToBuy_Content& readyContent) {
  currentReadyContent = WeakRef<UI_OffersToBuy_Content>(&readyContent);
  GameModels::BM_TradeLot* lot = currentData;
  auto* parts = readyContent.GetSceneObject().GetComponent<V_EntityComponentAccessor>();
  if (lot == nullptr || parts == nullptr)
    throw NullReferenceException("the offer content has no named parts");
  std::vector<Engine::TextLabel*> descriptions;
  // Slots are numbered from 0 and the search ends at the first gap: with slots 0, 1 and 3, slot 3
  // is not found. Each slot found is hidden first, so one that gets no text below stays out of
  // sight.
  for (int i = 0;; ++i) {
    auto* slot =
        parts->TryFindComponent<Engine::TextLabel>(description_Base_Key + std::to_string(i));
    if (slot == nullptr)
      break;
    slot->GetSceneObject().SetActive(false);
    descriptions.push_back(slot);
  }
  auto& buy = parts->FindComponent<UI_PurchaseStateButton>("buy_btn");
  buy.MountModel(*lot, std::nullopt, std::nullopt);
  if (auto* remaining = parts->TryFindComponent<Engine::TextLabel>("remaining_time")) {
    CoreGame::TimeStamp& finish = lot->FinishedAtTimeStamp();
    remaining->GetSceneObject().SetActive(finish.IsCocked());
    if (finish.IsCocked()) {
      // The listener lives in the card's storage while the label belongs to the content, which
      // ClearContents may destroy first. The weak reference covers that gap.
      WeakRef<Engine::TextLabel> label(remaining);
      finish.TimeUpdatedEvent().AddListener(
          *localCallbacksStorage,
          {this, [label](CoreGame::TimeStamp* stamp) {
             if (Engine::TextLabel* l = label.Target())
               l->SetText(LocalizationManager::GetSmile("wait_time", true) +
                          LocalizationManager::GetTimeString(stamp->RemainingTime()));
           }});
    }
  }
  const config_game::Content& content = lot->StaticData().content();
  if (auto* title = parts->TryFindComponent<Engine::TextLabel>("title")) {
    // An empty title hides the label, and no text is looked up for an empty id.
    title->GetSceneObject().SetActive(!content.title().empty());
    if (!content.title().empty())
      title->SetText(LocalizationManager::GetText(content.title()));
  }
  if (!content.description().empty()) {
    std::vector<std::string> ids;
    size_t start = 0;
    // Splits the ids at semicolons. For "a;b" the first find gives 1, so "a" is taken and start
    // becomes 2; the second finds nothing, so the rest, "b", is taken and the loop ends. Empty
    // pieces are kept: "a;;b" gives three ids, so "b" still goes to slot 2.
    while (true) {
      const size_t at = content.description().find(';', start);
      ids.push_back(content.description().substr(start, at == std::string::npos ? at : at - start));
      if (at == std::string::npos)
        break;
      start = at + 1;
    }
    // The shorter list sets the limit: three ids on two slots show the first two, and one id on
    // two slots leaves the second hidden.
    for (size_t i = 0; i < descriptions.size() && i < ids.size(); ++i) {
      descriptions[i]->SetText(LocalizationManager::GetText(ids[i]));
      descriptions[i]->GetSceneObject().SetActive(true);
    }
  }
  // The part that shows a reward is named by the reward's item type id. A reward with no such part
  // in the template is passed over, and a part without a text label is merely switched on.
  for (const auto& token : lot->RewardList().RewardsTokens())
    if (token != nullptr)
      if (Engine::SceneObject* object = parts->TryFindEntity(token->ItemTypeId())) {
        if (Engine::TextLabel* text = FirstTextIn(*object))
          text->SetText(token->GetUiCount());
        object->SetActive(true);
      }
  // Works like the token loop, but the label gets the object's localized name instead of a count.
  for (const auto& envObject : lot->RewardList().RewardsEnvObjects())
    if (envObject != nullptr)
      if (Engine::SceneObject* object = parts->TryFindEntity(envObject->ItemTypeId())) {
        if (Engine::TextLabel* text = FirstTextIn(*object))
          text->SetText(LocalizationManager::GetText(envObject->TextName()));
        object->SetActive(true);
      }
  // Weak for the same reason as the time label: hiding the screen destroys the contents without
  // clearing the cards, so this listener can outlive the content.
  WeakRef<UI_OffersToBuy_Content> contentRef(&readyContent);
  lot->IsAvailable().ChangeEvent().AddListener(
      *localCallbacksStorage,
      {this, [contentRef](IEventedProperty<GameModels::BM_TradeLot, bool>* available) {
         if (UI_OffersToBuy_Content* c = contentRef.Target()) {
           if (available->Value())
             c->Enable();
           else
             c->Disable();
         }
       }});
}

// Follows the order of MountData: the lot is announced and its content returned while currentData
// still points to it. A second call finds no lot and no lock, so it raises no event and frees no
// input again.
void UI_OffersToBuy_Card::Clear() {
  if (currentData != nullptr) {
    lotClearEvent.Invoke(currentData);
    if (contentProvider != nullptr)
      contentProvider->FreeContent(currentData);
  }
  localCallbacksStorage->Clear();
  Lock(false);
  currentData = nullptr;
  currentReadyContent = nullptr;
}

void UI_OffersToBuy_Card::ClearBeforeDespawn() {
  UI_SwipeElement<OfferLot>::ClearBeforeDespawn();
  Clear();
}

// ---- group widget ----

void UI_OffersToBuyGroupWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_SwipeWidget<OfferLot>::Describe(visitor);
  visitor.Field("currentCard", currentCard, Engine::FieldFlag::Required);
  visitor.Field("nextCard", nextCard, Engine::FieldFlag::Required);
}

void UI_OffersToBuyGroupWidget::OnConstructed() {
  UI_SwipeWidget<OfferLot>::OnConstructed();
  InitSwipeElements(currentCard.Get(), nextCard.Get());
}

// Both cards share one provider. A card without a provider still mounts its lot but asks for no
// content, so this has to come before the first MountData.
void UI_OffersToBuyGroupWidget::Init(IOffersToBuyGetCardContent* provider) {
  for (UI_OffersToBuy_Card* card : {currentCard.Get(), nextCard.Get()})
    if (card != nullptr)
      card->Init(provider);
  if (UI_OffersToBuy_Card* card = currentCard.Get())
    if (Engine::CanvasGroup* group = card->CanvasGroup())
      group->SetAlpha(1.0f);
}

// ---- screen ----

UI_OffersToBuyScreen::UI_OffersToBuyScreen()
    : loadingCallbacksStorage(std::make_unique<WeakCallbacksStorage>()) {}

UI_OffersToBuyScreen::~UI_OffersToBuyScreen() {
  MarkDestroyed();
}

void UI_OffersToBuyScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("groupWidget", groupWidget, Engine::FieldFlag::Required);
  visitor.Field("noOffersAvailableWidget", noOffersAvailableWidget, Engine::FieldFlag::Required);
}

void UI_OffersToBuyScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  UI_OffersToBuyGroupWidget* group = groupWidget.Get();
  if (group == nullptr)
    return;
  group->Init(this);
  // A change from lot A to lot B reports the close of A and then the show of B. A null on either
  // side is left out, as when there was no lot before.
  group->CurrentChangeEvent().AddListener(WeakCallbacks(),
                                          {this, [](const OfferLot& now, const OfferLot& before) {
                                             if (before != nullptr)
                                               FolvanoAnalytics::OfferClose(before->LotTypeId());
                                             if (now != nullptr)
                                               FolvanoAnalytics::OfferShow(now->LotTypeId());
                                           }});
  // Purchases are listened for on both cards, since either can have a lot mounted.
  for (UI_OffersToBuy_Card* card : {group->CurrentCard(), group->NextCard()}) {
    if (card == nullptr)
      continue;
    card->LotBuyEvent().AddListener(WeakCallbacks(),
                                    {this, [](OfferLot lot) {
                                       if (lot != nullptr)
                                         FolvanoAnalytics::OfferAccept(lot->LotTypeId());
                                     }});
    card->LotBoughtEvent().AddListener(WeakCallbacks(),
                                       {this, [] {
                                          if (IUI_Manager* ui = IUI_Manager::Instance())
                                            ui->ShowPreviousScreen();
                                        }});
  }
}

void UI_OffersToBuyScreen::MountModel(GameModels::BM_OffersGroupEntry* model) {
  currentModel = WeakRef<GameModels::BM_OffersGroupEntry>(model);
  UI_OffersToBuyGroupWidget* group = groupWidget.Get();
  // A null group and a group without active lots are treated alike: the card area is hidden and
  // the notice that there are no offers takes its place.
  const bool any = model != nullptr && !model->ActiveOffersLots().Elements().empty();
  if (group != nullptr)
    group->GetSceneObject().SetActive(any);
  if (Engine::SceneObject* none = noOffersAvailableWidget.Get())
    none->SetActive(!any);
  if (!any || group == nullptr)
    return;
  std::vector<OfferLot> lots;
  for (const auto& lot : model->ActiveOffersLots().Elements())
    lots.push_back(lot.get());
  // The check of any above guarantees at least one entry, which front() needs.
  group->MountData(lots.front(), &lots);
  if (auto* current = group->Current())
    if (current->CurrentData() != nullptr)
      FolvanoAnalytics::OfferShow(current->CurrentData()->LotTypeId());
  // Comes after the mount, so a card's unmet request is already waiting when the loads start. Even
  // a load that finishes at once then finds whom to serve.
  PrepareCardsContent();
}

void UI_OffersToBuyScreen::PrepareCardsContent() {
  GameModels::BM_OffersGroupEntry* model = currentModel.Target();
  if (model == nullptr)
    return;
  for (const auto& shared : model->ActiveOffersLots().Elements()) {
    GameModels::BM_TradeLot* lot = shared.get();
    // Lots whose content is already prepared are skipped, so mounting the group again loads just
    // what is new.
    if (lot == nullptr || preparedLots.contains(lot))
      continue;
    // A bad path costs only its own lot the content; the loop goes on with the others.
    const std::string& path = lot->StaticData().content().promourl();
    // The promo is a template of ours, never a link to open.
    if (path.empty() || !Engine::Resources::IsSafePath(path)) {
      OffersToBuyScreenLog().Error("The PromoURL '" + path + "' of lot " + lot->LotTypeId() +
                                   " is not a safe resource path; its offer shows no content.");
      continue;
    }
    WeakRef<GameModels::BM_TradeLot> lotRef(lot);
    auto handle = CoreGameImpl::ResourceManager::Load<UI_OffersToBuy_Content>(
        path, *loadingCallbacksStorage,
        {this, [this, lotRef](UI_OffersToBuy_Content* content) {
           GameModels::BM_TradeLot* loadedFor = lotRef.Target();
           if (content == nullptr || loadedFor == nullptr)
             return;
           // Parked hidden under the screen until a card asks for it, which may be much later than
           // the load.
           content->GetSceneObject().SetParent(&GetSceneObject(), false);
           content->GetSceneObject().SetActive(false);
           preparedLots[loadedFor] = WeakRef<UI_OffersToBuy_Content>(content);
           if (activeGetContentCallback && activeGetContentCallback->first == loadedFor) {
             // The request is moved out and the slot emptied before the call. If the callback led
             // to a new request, a reset after it would wipe that one out.
             auto waiting = std::move(activeGetContentCallback->second);
             activeGetContentCallback.reset();
             waiting.TryInvoke(content);
           }
         }});
    // Kept so that ClearContents can dispose of the load; an empty result leaves nothing to keep.
    if (handle)
      loaders.push_back(std::move(*handle));
  }
}

// Answers at once when the lot's content is prepared and still alive. An entry whose content has
// been destroyed counts as missing, so its request waits like that of a lot still loading.
void UI_OffersToBuyScreen::GetContent(GameModels::BM_TradeLot* model,
                                      WeakDelegateArgs1<UI_OffersToBuy_Content*> readyCallback) {
  auto found = preparedLots.find(model);
  if (found != preparedLots.end() && found->second.Target() != nullptr) {
    readyCallback.TryInvoke(found->second.Target());
    return;
  }
  // Only the latest unmet request is served.
  activeGetContentCallback.emplace(model, std::move(readyCallback));
}

// Takes content back without destroying it: it is hidden and moved from the card to the screen,
// ready for the next GetContent of the same lot. A waiting request is dropped only if it was for
// this lot.
void UI_OffersToBuyScreen::FreeContent(GameModels::BM_TradeLot* model) {
  auto found = preparedLots.find(model);
  if (found != preparedLots.end())
    if (UI_OffersToBuy_Content* content = found->second.Target()) {
      content->GetSceneObject().SetActive(false);
      content->GetSceneObject().SetParent(&GetSceneObject(), false);
    }
  if (activeGetContentCallback && activeGetContentCallback->first == model)
    activeGetContentCallback.reset();
}

// Stops the suppliers before emptying the store. The waiting request, the load handles and the
// load callbacks go first, so that no finishing load adds an entry to preparedLots during the
// cleanup. Hiding and despawning may both call this; the second call finds the containers empty.
void UI_OffersToBuyScreen::ClearContents() {
  activeGetContentCallback.reset();
  for (auto& handle : loaders)
    handle.Dispose();
  loaders.clear();
  // Replacing the storage ends the callbacks bound to the old one and gives later loads a fresh
  // one.
  loadingCallbacksStorage = std::make_unique<WeakCallbacksStorage>();
  for (auto& [lot, content] : preparedLots)
    if (UI_OffersToBuy_Content* c = content.Target())
      BaseUtils::DestroyGo(c);
  preparedLots.clear();
}

void UI_OffersToBuyScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  UI_OffersToBuyGroupWidget* group = groupWidget.Get();
  // The group object is active only while lots are mounted, so an empty screen reports no close.
  // Switching it off below also keeps a repeated call from reporting the same lot twice.
  if (group != nullptr && group->GetSceneObject().ActiveSelf()) {
    if (auto* current = group->Current())
      if (current->CurrentData() != nullptr)
        FolvanoAnalytics::OfferClose(current->CurrentData()->LotTypeId());
    group->GetSceneObject().SetActive(false);
  }
  ClearContents();
}

void UI_OffersToBuyScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  // Covers a despawn that was not preceded by OnCompleteHiding.
  ClearContents();
}

// ---- frame ----

void UI_OffersToBuyScreen_Frame::MountModel(GameModels::BM_OffersGroupEntry* mounted) {
  // Remembered because the content may not be loaded yet. Whichever comes second, this call or
  // OnSpecificContentLoaded, gets the group through to the screen.
  model = WeakRef<GameModels::BM_OffersGroupEntry>(mounted);
  UpdateLoadedContent();
}

void UI_OffersToBuyScreen_Frame::OnSpecificContentLoaded(UI_OffersToBuyScreen* loaded) {
  UI_Screen_Specific<UI_OffersToBuyScreen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

// Does nothing until the content exists. If the group has gone by then, the weak reference yields
// null and the screen shows its state without offers.
void UI_OffersToBuyScreen_Frame::UpdateLoadedContent() {
  if (UI_OffersToBuyScreen* loaded = Content().Value())
    loaded->MountModel(model.Target());
}

}  // namespace CoreGame
