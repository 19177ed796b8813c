/*
 * Rebuilds the supplier cards, extra cards and timers whenever the group's best task changes, and
 * scrolls to a requested card. InitialPrepare subscribes with the widget's own callbacks; each
 * change then runs UpdateView, which clears the view and binds the new task. Listeners tied to one
 * task live in dynamicCallbacks, so a single Clear detaches them before their cards are destroyed.
 * The screen holds cards by weak reference, so a card is null-checked before it is used. The frame
 * at the end stores a request and hands it to the content once that can be controlled.
 */
#include "view/ui/suppliers/UI_SuppliersScreen.h"

#include <algorithm>

#include "config_game/config_shop.pb.h"
#include "config_game/config_task_system.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScrollClamp.h"
#include "view/ui/framework/UiModelHelpers.h"
#include "view/ui/suppliers/UI_SupplierCard.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

using GameModels::Base::Tasks::BM_Task;
using Kelvra::Game::LocalizationManager;

namespace {

// The logger is fetched on the first call and kept, because a function-local static is initialised
// once.
ILog& SuppliersScreenLog() {
  static const auto log = LogManager::GetLogger("UI_SuppliersScreen");
  return *log;
}

using UiHelpers::Root;

GameModels::Base::Tasks::BM_CombinedTaskGroup& PhoneGroup() {
  return Root().Tasks().FindTasksGroup(UI_SuppliersScreen::cGroupId);
}

// The localized text of the key is the format pattern and the remaining time is its one argument.
// The time is read at the call, so a running countdown has to call this again on each update.
std::string TimeText(const char* key, CoreGame::TimeStamp& stamp) {
  return CompositeFormatter::Format(LocalizationManager::GetText(key),
                                    {LocalizationManager::GetTimeString(stamp.RemainingTime())});
}

}  // namespace

// Created here and never replaced, which lets ClearView and the Bind methods dereference it
// without a check.
UI_SuppliersScreen::UI_SuppliersScreen()
    : dynamicCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

UI_SuppliersScreen::~UI_SuppliersScreen() {
  // Runs in the destructor body, so the object is marked before any member, dynamicCallbacks
  // included, is destroyed.
  MarkDestroyed();
}

// Base fields are described first. Only the container and the two scroll fields are flagged
// Required; the code null-checks the others, so a template may leave them unset.
void UI_SuppliersScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("headerText", headerText);
  visitor.Field("defaultTimerGroup", defaultTimerGroup);
  visitor.Field("defaultTimerText", defaultTimerText);
  visitor.Field("defaultDescText", defaultDescText);
  visitor.Field("soldOutTimerGroup", soldOutTimerGroup);
  visitor.Field("soldOutTimerText", soldOutTimerText);
  visitor.Field("soldOutDescText", soldOutDescText);
  visitor.Field("cardsContainer", cardsContainer, Engine::FieldFlag::Required);
  visitor.Field("refreshButton", refreshButton);
  visitor.Field("scrollRect", scrollRect, Engine::FieldFlag::Required);
  visitor.Field("scrollContainer", scrollContainer, Engine::FieldFlag::Required);
  visitor.Field("closeButton", closeButton);
}

// Null means either an index past the end or a card that has since been destroyed, so an index
// below SupplierCardCount still needs a null check.
UI_SupplierCard* UI_SuppliersScreen::SupplierCardAt(size_t index) const {
  return index < suppliersCards.size() ? suppliersCards[index].Target() : nullptr;
}

UI_ExtraSupplierCard* UI_SuppliersScreen::ExtraCardAt(size_t index) const {
  return index < extraSuppliersCards.size() ? extraSuppliersCards[index].Target() : nullptr;
}

void UI_SuppliersScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (Engine::TextLabel* t = headerText.Get())
    t->SetText(LocalizationManager::GetText("suppliers_screen_header"));
  if (Engine::TextLabel* t = defaultDescText.Get())
    t->SetText(LocalizationManager::GetText("suppliers_screen_desc"));
  if (Engine::TextLabel* t = soldOutDescText.Get())
    t->SetText(LocalizationManager::GetText("suppliers_screen_desc_sold_out"));
  if (UI_Button* close = closeButton.Get())
    close->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [](IUI_TapHandler*) {
                                          if (IUI_Manager* ui = IUI_Manager::Instance())
                                            ui->ShowScreen(eScreenType::Ovenry);
                                        }});
  auto& group = PhoneGroup();
  // Registered with WeakCallbacks rather than dynamicCallbacks: UpdateView clears the latter,
  // which would drop this subscription at the first rebuild.
  group.FindTasksEntry(cGroupId).BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { UpdateView(); }});
  // Mounted once, outside the rebuild cycle. ClearView and UpdateView only hide and show the
  // button, so its price and operation stay bound from task to task.
  if (UI_BuyStateButton* refresh = refreshButton.Get())
    refresh->MountModel(
        group.RegenerationPrice(),
        &GameModels::Base::Tasks::BM_CombinedTaskGroup::GetOperationData_RegenerateTasks(
            cGroupId, cTaskContainer),
        std::nullopt, std::nullopt);
}

void UI_SuppliersScreen::UpdateView() {
  ClearView();
  // The shared pointer keeps the task alive while the Bind methods run; their listeners hold it
  // only weakly afterwards.
  std::shared_ptr<BM_Task> task = PhoneGroup().FindTasksEntry(cGroupId).BestAvailableTask().Value();
  // With no task available the screen stays as ClearView left it: no cards, both timer groups off
  // and the refresh button hidden.
  if (task == nullptr)
    return;
  if (UI_BuyStateButton* refresh = refreshButton.Get())
    refresh->Show(true);
  BindTimers(*task);
  BindSupplierCards(*task);
  BindExtraCards();
  // Extra cards are loaded into the same container as supplier cards, so sorting comes last to put
  // open suppliers ahead of them.
  Sort();
}

void UI_SuppliersScreen::BindTimers(BM_Task& task) {
  WeakRef<BM_Task> taskRef(&task);
  // Shared by both listeners so that text and group visibility follow one rule. A task that no
  // longer exists counts as sold out.
  auto soldOut = [taskRef] {
    BM_Task* t = taskRef.Target();
    return t == nullptr || t->AllSubTasksCompleted().Value();
  };
  // Each time update writes only the label of the current state; the other label keeps its old
  // text while its group is hidden.
  task.CompleteTime().TimeUpdatedEvent().AddListener(
      *dynamicCallbacks,
      {this, [this, soldOut](CoreGame::TimeStamp* stamp) {
         if (soldOut()) {
           if (Engine::TextLabel* t = soldOutTimerText.Get())
             t->SetText(TimeText("suppliers_screen_time_string_modifier_sold_out", *stamp));
         } else if (Engine::TextLabel* t = defaultTimerText.Get()) {
           t->SetText(TimeText("suppliers_screen_time_string_modifier_default", *stamp));
         }
       }});
  // ClearView switched both groups off, and this listener switches on exactly one of them.
  task.AllSubTasksCompleted().ChangeEvent().AddListener(
      *dynamicCallbacks, {this, [this, soldOut](auto*) {
                            const bool done = soldOut();
                            if (Engine::SceneObject* g = soldOutTimerGroup.Get())
                              g->SetActive(done);
                            if (Engine::SceneObject* g = defaultTimerGroup.Get())
                              g->SetActive(!done);
                          }});
}

// Loads one card under cardsContainer, or under no parent when that is unset. Returns null after
// logging, whether the load threw or delivered nothing, so callers only have to skip the card.
template <class T>
T* UI_SuppliersScreen::LoadCard(const char* path) {
  T* loaded = nullptr;
  try {
    // The callback writes to a local variable by reference, so it has to run before LoadSync
    // returns; the result is read right after the call.
    CoreGameImpl::ResourceManager::Instance().LoadSync<T>(
        path, *dynamicCallbacks, {this, [&loaded](T* card) { loaded = card; }},
        cardsContainer.Get() != nullptr ? &cardsContainer.Get()->GetSceneObject() : nullptr);
  } catch (const std::exception& error) {
    SuppliersScreenLog().Error(std::string("The suppliers card '") + path + "' did not load.",
                               error);
    return nullptr;
  }
  // A card that does not load leaves its place empty; the rest still show.
  if (loaded == nullptr)
    SuppliersScreenLog().Error(std::string("The suppliers card '") + path +
                               "' did not load; it is skipped.");
  return loaded;
}

// Cards are made from the added-event, one per sub-task, so sub-tasks that join the task later get
// their cards the same way as the first ones.
void UI_SuppliersScreen::BindSupplierCards(BM_Task& task) {
  WeakRef<BM_Task> taskRef(&task);
  task.SubTasksToUpdate().AddedEvent().AddListener(
      *dynamicCallbacks,
      {this, [this, taskRef](const auto& added) {
         for (const auto& subTask : added) {
           // A sub-task of another type gives null here. It still gets a card, mounted with a null
           // model, but no completion listener, and Sort leaves it in place.
           auto* supplier = dynamic_cast<GameModels::BM_SubTask_SpendResources*>(subTask.get());
           UI_SupplierCard* card = LoadCard<UI_SupplierCard>(cSupplierCardPath);
           if (card == nullptr)
             continue;
           card->GetSceneObject().SetActive(true);
           card->MountModel(supplier);
           if (supplier != nullptr)
             supplier->IsCompleted().ChangeEvent().AddListener(*dynamicCallbacks,
                                                               {this, [this](auto* completed) {
                                                                  // A completed supplier is not moved itself: Sort
                                                                  // lifts the ones still open, and the completed card
                                                                  // ends up below them.
                                                                  if (completed->Value())
                                                                    Sort();
                                                                }});
           suppliersCards.emplace_back(card);
         }
         Sort();
         BM_Task* t = taskRef.Target();
         // Only a changed sub-task list scrolls to the newest card. The last element of
         // suppliersCards is the newest because cards are appended in the order they are added.
         if (t != nullptr && t->SubTasksToUpdate().IsChanged() && !suppliersCards.empty())
           if (UI_SupplierCard* last = suppliersCards.back().Target())
             ShowTarget(&last->GetSceneObject(), 2.0f);
       }});
}

// Offers a locked supplier only if one trade lot unlocks it completely. An entry is passed over
// when it needs no tokens, when its tokens are all owned, or when no single lot grants them all.
void UI_SuppliersScreen::BindExtraCards() {
  auto& group = PhoneGroup();
  auto& tokens = Root().Inventory().SimpleTokens();
  size_t index = 0;
  for (const auto& entry : group.StaticData().subtaskcounttocreate()) {
    const auto& requiredConfig = entry.requiredsimpletokens();
    if (requiredConfig.empty())
      continue;
    const std::vector<std::string> required(requiredConfig.begin(), requiredConfig.end());
    if (tokens.IsAllAvailable(required))
      continue;
    GameModels::BM_TradeLot* lot = nullptr;
    for (const auto& [id, candidate] : Root().TradeLots().Lots()) {
      if (candidate == nullptr)
        continue;
      const auto& granted = candidate->StaticData().reward().simpletokens();
      // The lot may grant more than is needed, but not less. With required tokens {A, B}, a lot
      // granting {A} fails on B, while one granting {A, B, C} matches and ends the search.
      const bool grantsAll = std::all_of(required.begin(), required.end(), [&](const auto& need) {
        return std::any_of(granted.begin(), granted.end(),
                           [&](const auto& g) { return g.simpletokentypeid() == need; });
      });
      if (grantsAll) {
        lot = candidate.get();
        break;
      }
    }
    if (lot == nullptr)
      continue;
    // index counts the cards shown, not the entries visited, since each skip leaves it unchanged.
    // If entries 0 and 2 qualify, they use cards 0 and 1.
    UI_ExtraSupplierCard* card = ExtraCardAt(index);
    if (card == nullptr) {
      card = LoadCard<UI_ExtraSupplierCard>(cExtraSupplierCardPath);
      if (card == nullptr)
        continue;
      extraSuppliersCards.emplace_back(card);
    }
    card->GetSceneObject().SetActive(true);
    card->MountModel(&entry, lot);
    // The listener may fire after the card is gone, so it holds a weak reference and does nothing
    // if the card no longer exists.
    WeakRef<UI_ExtraSupplierCard> cardRef(card);
    tokens.AddListener_AllAvailable(required, *dynamicCallbacks,
                                    {this,
                                     [this, cardRef](bool allSet) {
                                       UI_ExtraSupplierCard* shown = cardRef.Target();
                                       if (!allSet || shown == nullptr)
                                         return;
                                       // The card leaves the list before it is destroyed, and
                                       // references that are already dead are dropped in the same
                                       // pass.
                                       std::erase_if(extraSuppliersCards, [shown](const auto& c) {
                                         return c.Target() == shown || c.Target() == nullptr;
                                       });
                                       BaseUtils::DestroyGo(shown);
                                     }},
                                    false);
    ++index;
  }
}

// Each open card is moved to the front in turn, so the last one moved ends up first. For cards 1,
// 2, 3 with 2 completed, moving 1 and then 3 gives 3, 1, 2. Completed cards keep their relative
// order.
void UI_SuppliersScreen::Sort() {
  for (const auto& ref : suppliersCards) {
    UI_SupplierCard* card = ref.Target();
    if (card != nullptr && card->Model() != nullptr && !card->Model()->IsCompleted().Value())
      card->GetSceneObject().SetAsFirstSibling();
  }
}

void UI_SuppliersScreen::ShowTarget(Engine::SceneObject* target, float glowEffectTime) {
  if (target == nullptr)
    return;
  // The target may have been created or moved just now, so the layout is rebuilt before its
  // position and height are read below.
  if (Engine::RectTransform* root = GetTransform().AsRect())
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
  StopTween();
  // A repeated request for the object that already glows leaves its glow running and only scrolls
  // again.
  if (activeGlow.Target() != target) {
    RemoveGlow();
    V_LogicUtils::AddGlowToObject(*target, glowEffectTime);
    activeGlow = WeakRef<Engine::SceneObject>(target);
  }
  Engine::ScrollRect* scroll = scrollRect.Get();
  Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  Engine::RectTransform* frame = scrollContainer.Get();
  Engine::RectTransform* rect = target->GetTransform().AsRect();
  // Without these parts only the scrolling is skipped; the glow is already set, and
  // scrollDestination keeps its previous value.
  if (content == nullptr || frame == nullptr || rect == nullptr)
    return;
  const glm::vec3 p = frame->InverseTransformPoint(rect->Position());
  Engine::RectTransform* view = scroll->GetTransform().AsRect();
  const float viewHeight = view != nullptr ? view->GetRect().height : 0.0f;
  // Turns the card's position in the frame into a content offset. At p.y = -600 and a height of
  // 200 the offset is 600 - 100 = 500 before clamping to the content and view heights.
  const float y = UI_ScrollClamp::ClampContentOffset(-p.y - 0.5f * rect->GetRect().height,
                                                     content->GetRect().height, viewHeight);
  scrollDestination = glm::vec2(0.0f, y);
  tween = Engine::Tweens::AnchorPos(*content, scrollDestination, 0.5f);
}

void UI_SuppliersScreen::ShowExtraLot(const std::string& lotTypeId,
                                      const ShowedCallback* showedCallback,
                                      bool addGlowEffect) {
  // The glow is permanent whatever addGlowEffect says, as the Go buttons expect.
  (void)addGlowEffect;
  Engine::SceneObject* shown = nullptr;
  for (const auto& ref : extraSuppliersCards)
    if (UI_ExtraSupplierCard* card = ref.Target();
        card != nullptr && card->TradeLotTypeId() == lotTypeId) {
      shown = &card->GetSceneObject();
      break;
    }
  // If no card matches the lot, shown is null: ShowTarget returns at once, leaving the current
  // glow and scroll alone, and the callback still receives the null.
  ShowTarget(shown, 0.0f);
  if (showedCallback != nullptr)
    showedCallback->TryInvoke(shown);
}

// The reference is reset even if the glowing object is already gone, so the next ShowTarget starts
// from no glow.
void UI_SuppliersScreen::RemoveGlow() {
  if (Engine::SceneObject* glowing = activeGlow.Target())
    V_LogicUtils::RemoveGlowFromObject(*glowing, true, 0.0f);
  activeGlow = nullptr;
}

// A running scroll is completed rather than dropped halfway, and the handle is then released so
// that a second call does nothing.
void UI_SuppliersScreen::StopTween() {
  if (Engine::Tweens::Vec2Tween* running = tween.Get())
    running->Complete();
  tween.Reset();
}

// The order matters: listeners go first so that none reacts to the teardown, and the glow and
// tween are ended while the cards they may refer to still exist.
void UI_SuppliersScreen::ClearView() {
  dynamicCallbacks->Clear();
  RemoveGlow();
  StopTween();
  for (const auto& ref : suppliersCards)
    if (UI_SupplierCard* card = ref.Target())
      BaseUtils::DestroyGo(card);
  suppliersCards.clear();
  for (const auto& ref : extraSuppliersCards)
    if (UI_ExtraSupplierCard* card = ref.Target())
      BaseUtils::DestroyGo(card);
  extraSuppliersCards.clear();
  if (UI_BuyStateButton* refresh = refreshButton.Get())
    refresh->Hide(true);
  if (Engine::SceneObject* g = defaultTimerGroup.Get())
    g->SetActive(false);
  if (Engine::SceneObject* g = soldOutTimerGroup.Get())
    g->SetActive(false);
}

// Cards and their listeners survive hiding; only the visual effects end here. The full teardown
// waits for ClearBeforeDespawn.
void UI_SuppliersScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  RemoveGlow();
  StopTween();
}

void UI_SuppliersScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  ClearView();
}

// ---- frame ----

namespace {

// Owns copies of the request's arguments, because it may be applied long after the ShowExtraLot
// call that made it has returned.
class ScreenData_ShowExtraLot final : public SuppliersScreenData {
 public:
  ScreenData_ShowExtraLot(std::string lotId,
                          IUI_SuppliersScreen_Frame::ShowedCallback callback,
                          bool glow)
      : lotTypeId(std::move(lotId)), showedCallback(std::move(callback)), addGlowEffect(glow) {}
  void InitScreenContent(UI_SuppliersScreen& screenContent) override {
    // The callback is lent by pointer and stays with this object, so applying the request again
    // passes it again.
    screenContent.ShowExtraLot(lotTypeId, &showedCallback, addGlowEffect);
  }

 private:
  std::string lotTypeId;
  IUI_SuppliersScreen_Frame::ShowedCallback showedCallback;
  bool addGlowEffect;
};

}  // namespace

void UI_SuppliersScreen_Frame::ShowExtraLot(const std::string& lotTypeId,
                                            ShowedCallback showedCallback,
                                            bool addGlowEffect) {
  // A newer request replaces the one before it, even if that was never applied. It is applied at
  // once if the content is ready, otherwise by OnReadyToControl.
  currentShopScreenData = std::make_unique<ScreenData_ShowExtraLot>(
      lotTypeId, std::move(showedCallback), addGlowEffect);
  UpdateLoadedContent();
}

void UI_SuppliersScreen_Frame::UpdateLoadedContent() {
  UI_SuppliersScreen* loaded = Content().Value();
  // Content may be absent or still preparing, and there may be no request. In each case nothing
  // happens and a stored request is kept.
  if (loaded == nullptr || !loaded->IsReadyToControl().Value() || currentShopScreenData == nullptr)
    return;
  currentShopScreenData->InitScreenContent(*loaded);
}

void UI_SuppliersScreen_Frame::ClearOldModel() {
  UI_Screen_Specific<UI_SuppliersScreen>::ClearOldModel();
  // Dropping the request here keeps it from being applied to content that becomes ready later.
  currentShopScreenData.reset();
}

void UI_SuppliersScreen_Frame::OnReadyToControl() {
  UI_Screen_Specific<UI_SuppliersScreen>::OnReadyToControl();
  UpdateLoadedContent();
}

}  // namespace CoreGame
