/*
 * Builds and orders the lot widgets of one shop tab and scrolls to a requested lot. FillLots reads
 * the shop group, sorts its lots and sends each to CreateLot, which moves an existing widget,
 * redirects a running load or starts a new one; OnLotLoaded then mounts and files the widget. The
 * tab counts as loaded while lotLoaders is empty, and the screen's readiness is built on that
 * flag. ShowLot stores a target that UpdateScrollPos uses once both the tab and its parent are
 * ready. The subclasses at the end supply only the group and the template paths, and decoration
 * adds a search by beauty.
 */
#include "view/ui/shop/UI_ShopTab.h"

#include <exception>

#include "client_view_data/view_data_shop_screen.pb.h"
#include "config_game/config_env_objects.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/GestureManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_GameShopEntry.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UI_ScrollClamp.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shop/UI_ShopItem_EnvObj.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

namespace {

ILog& ShopTabLog() {
  static const auto log = LogManager::GetLogger("UI_ShopTab");
  return *log;
}

// Throws when the config is missing. During OnLotLoaded the exception is caught and costs one lot;
// from the template getters it leaves CreateLot and ends the whole fill.
const client_view_data::ViewDataShopScreenCollection& ShopViewData() {
  const auto* data = CoreGameImpl::ClientConfigsAccessor::Instance()->ShopScreenCollection();
  if (data == nullptr)
    throw NullReferenceException("view_data_shop_screen");
  return *data;
}

// An id that is not in the map counts as 0.
int32_t CountOf(const std::map<std::string, int32_t>& counts, const std::string& id) {
  auto it = counts.find(id);
  return it != counts.end() ? it->second : 0;
}

// One gems price among several is enough, and it selects the special template in CreateLot. A lot
// without a price list uses the default one.
bool HasGemsPrice(const GameModels::BM_TradeLot& lot) {
  if (const GameModels::BM_PriceList* prices = lot.PriceList())
    for (const auto& price : prices->Prices())
      if (price != nullptr && price->IsGems())
        return true;
  return false;
}

}  // namespace

// The entry must have a lot, as it is dereferenced unchecked; FindTradeLot tests for that before
// calling. Content of any other kind than an environment object throws. The element keeps a plain
// pointer to the entry and so must not outlive it.
UI_ShopTabElement UI_ShopTabElement::Make(const GameModels::BM_GameShopEntry& entry) {
  const GameModels::BM_TradeLot& lot = *entry.TradeLot();
  const auto* content =
      dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lot.LotContent());
  if (content == nullptr)
    throw InvalidCastException();
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const int32_t maxCount = content->CalculateMaxCount();
  const GameModels::BM_Environments* environments = root.Environments().Value().get();
  const int32_t placed = environments != nullptr
                             ? CountOf(environments->ExistedObjects(), content->EnvObjTypeID())
                             : 0;
  UI_ShopTabElement element;
  element.ShopEntry = &entry;
  element.invCount = CountOf(root.Inventory().ExistedObjects(), content->EnvObjTypeID());
  element.SortingOrder = content->SortingOrder();
  // Placed and stored objects count together, and a negative maximum means no limit. With a
  // maximum of 5, 3 placed and 2 stored reach it, while 3 placed and 1 stored do not. A maximum of
  // 0 is reached from the start.
  element.MaxLimitReached = maxCount >= 0 && placed + element.invCount >= maxCount;
  element.Token = lot.GetNotEnoughSimpleToken();
  return element;
}

UI_ShopTab::UI_ShopTab() = default;

// Clear normally removes the listener; this covers a tab destroyed without it. If the gesture
// manager is already gone, there is nothing to remove it from.
UI_ShopTab::~UI_ShopTab() {
  MarkDestroyed();
  if (releaseListener != 0)
    if (Engine::GestureManager* gestures = Engine::GestureManager::Current())
      gestures->PointersReleased().RemoveListener(releaseListener);
}

void UI_ShopTab::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("scrollContainer", scrollContainer, Engine::FieldFlag::Required);
  visitor.Field("toBuyContainer", toBuyContainer, Engine::FieldFlag::Required);
  visitor.Field("ownedContainer", ownedContainer, Engine::FieldFlag::Required);
  visitor.Field("scrollRect", scrollRect, Engine::FieldFlag::Required);
  // These two are not marked as required, so the code that uses them checks for null.
  visitor.Field("ownedGroupHeader", ownedGroupHeader);
  visitor.Field("ownedContainerParent", ownedContainerParent);
}

// Asks the shop model only, whether or not a widget exists.
bool UI_ShopTab::CheckLot(const std::string& lotTypeId) const {
  const GameModels::BM_GameShopGroup* group = Group();
  return group != nullptr && group->LotEntries().Contains(lotTypeId);
}

// Null for an index past the end and also for a widget that has been destroyed, so callers have to
// check. Indexes follow the order in which widgets were built, not the order on screen.
UI_TradeLot* UI_ShopTab::LotAt(size_t index) const {
  return index < lots.size() ? lots[index].second.Target() : nullptr;
}

void UI_ShopTab::OnCreated() {
  UI_Widget::OnCreated();
  isLoadingComplete.SetValue(false);
  if (Engine::TextLabel* header = ownedGroupHeader.Get())
    header->SetText(LocalizationManager::GetText("shop_tab_owned_header"));
  // With no load pending this raises the flag at once, so a tab without lots does not hold the
  // screen back.
  CheckForCompleteLoading(nullptr);
}

void UI_ShopTab::OnConstructed() {
  UI_Widget::OnConstructed();
  FillLots();
}

void UI_ShopTab::UpdateParent(UI_Widget_Content& parent) {
  parentScreen = WeakRef<UI_Widget_Content>(&parent);
  // Dropping the earlier subscriptions first keeps a second call from doubling the handlers or
  // leaving some on a former parent.
  parentCallbacks.Clear();
  parent.OnStartShowingEvent().AddListener(parentCallbacks, {this, [this] { ScrollToTop(); }});
  parent.OnCompleteShowingEvent().AddListener(parentCallbacks,
                                              {this, [this] { UpdateScrollPos(true); }});
  parent.OnCompleteHidingEvent().AddListener(parentCallbacks, {this, [this] { Clear(); }});
}

void UI_ShopTab::StartShowing(bool isInstant) {
  UI_Widget::StartShowing(isInstant);
  FillLots();
}

void UI_ShopTab::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  Engine::GestureManager* gestures = Engine::GestureManager::Current();
  // The id doubles as the subscribed state: nonzero means the listener is in place. Clear sets it
  // back to 0, so the next showing subscribes again and no showing does so twice.
  if (gestures != nullptr && releaseListener == 0) {
    // The gesture manager is not owned by the tab, so the handler holds a weak reference and does
    // nothing once the tab is gone.
    WeakRef<UI_ShopTab> self(this);
    releaseListener =
        gestures->PointersReleased().AddListener([self](const std::vector<Engine::PointerState>&) {
          if (UI_ShopTab* tab = self.Target())
            tab->OnPointersReleased();
        });
  }
}

// Serves a target that was set while the tab was not ready, when UpdateScrollPos returned early
// and kept it.
void UI_ShopTab::OnCompleteShowing() {
  UI_Widget::OnCompleteShowing();
  UpdateScrollPos(true);
}

void UI_ShopTab::OnCompleteHiding() {
  UI_Widget::OnCompleteHiding();
  Clear();
}

// Unlike Clear, this also destroys the widgets and disposes of the loads. The list and the index
// by id have to be emptied together, since FindLot by id reads one and the predicate search the
// other.
void UI_ShopTab::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  for (auto& [id, lot] : lots)
    if (UI_TradeLot* widget = lot.Target())
      BaseUtils::DestroyGo(widget);
  lots.clear();
  lotsById.clear();
  for (auto& [id, pending] : lotLoaders)
    if (pending.handle)
      pending.handle->Dispose();
  lotLoaders.clear();
  Clear();
}

void UI_ShopTab::Clear() {
  if (releaseListener != 0) {
    if (Engine::GestureManager* gestures = Engine::GestureManager::Current())
      gestures->PointersReleased().RemoveListener(releaseListener);
    releaseListener = 0;
  }
  // The scroll rect is disabled while the tween runs and its completion handler enables it again.
  // The tween is therefore completed before it is let go; just dropping it could leave the list
  // unscrollable.
  if (Engine::Tweens::Vec2Tween* running = tween.Get())
    running->Complete();
  tween.Reset();
  if (UI_TradeLot* glowing = activeGlow.Target())
    glowing->RemoveGlow();
  activeGlow = nullptr;
  addGlowEffect = false;
  scrollTarget = nullptr;
}

void UI_ShopTab::FillLots() {
  const GameModels::BM_GameShopGroup* group = Group();
  if (group == nullptr)
    return;
  // All elements are built before any address is taken. The ordered list points into this vector,
  // and a later push_back could move its contents and leave those pointers dangling.
  elements.clear();
  const auto& entries = group->LotEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    elements.push_back(UI_ShopTabElement::Make(entries.ValueAt(i)));
  // Insertion sort: stable, and it allocates nothing on a refill.
  ordered.clear();
  for (const UI_ShopTabElement& element : elements) {
    // The new element moves left past larger values only. Orders 3, 1, 2 become 3, then 1 3, then
    // 1 2 3; equal orders stay as the shop group lists them.
    ordered.push_back(&element);
    for (size_t i = ordered.size() - 1;
         i > 0 && ordered[i - 1]->SortingOrder > element.SortingOrder; --i)
      std::swap(ordered[i - 1], ordered[i]);
  }
  // In the inventory, buyable, blocked by progress: to buy; at the limit: owned.
  struct FlushAtEnd {
    // The destructor also runs when a lot throws midway, so batching does not stay switched on and
    // no kept move is left over for a later fill. On the normal path it finds nothing to do.
    UI_ShopTab& tab;
    ~FlushAtEnd() { tab.FlushMoves(); }
  } flushAtEnd{*this};
  batchingMoves = true;
  bool anyOwned = false;
  // Each pass places one kind, and the sorted order holds within it. If the sorted list is A
  // blocked by a token, B in the inventory and C buyable, the container shows B, C, A.
  for (int pass = 0; pass < 3; ++pass)
    for (const UI_ShopTabElement* element : ordered) {
      // The inventory is tested first, so a lot with a stored object stays among those to buy even
      // when its limit is reached.
      const int kind = element->invCount >= 1
                           ? 0
                           : (element->CanBuy() ? 1 : (element->Token != nullptr ? 2 : 3));
      if (kind == 3)
        anyOwned = true;
      if (kind == pass)
        CreateLot(*element, false);
    }
  // The order of the first container is settled before the owned group is switched on or off. The
  // flush also ends batching, so it is started again for the second run.
  FlushMoves();
  if (Engine::SceneObject* owned = ownedContainerParent.Get())
    owned->SetActive(anyOwned);
  batchingMoves = true;
  for (const UI_ShopTabElement* element : ordered)
    if (element->invCount < 1 && element->MaxLimitReached && element->Token == nullptr)
      CreateLot(*element, true);
  FlushMoves();
  // Covers a refill that started no load, where no later callback would report completion. With
  // loads pending it returns without effect.
  CheckForCompleteLoading(nullptr);
}

void UI_ShopTab::MoveInto(UI_TradeLot& widget, bool limitMax) {
  Engine::RectTransform* container = limitMax ? ownedContainer.Get() : toBuyContainer.Get();
  if (container == nullptr)
    return;
  // Placing always means going last, so the order of the calls is the order on screen.
  Engine::SceneObject& object = widget.GetSceneObject();
  if (object.GetTransform().Parent() != container) {
    // A change of parent runs activation hooks: they see the order so far.
    FlushMoves();
    object.SetParent(&container->GetSceneObject(), false);
  } else if (batchingMoves) {
    // The move is only noted here; FlushMoves decides whether it is needed. After a change of
    // parent above, batching is off and the rest of the run moves its widgets directly.
    keptMoves.push_back({&object, &container->GetSceneObject()});
    return;
  }
  object.SetAsLastSibling();
}

// Each move puts its lot last in its container, so after a run of them the
// moved lots stand last, in the run's order, behind the others in theirs.
// A container that already reads so (a refill of an unchanged tab) needs no
// move; the others take the moves one by one, as they came.
void UI_ShopTab::FlushMoves() {
  batchingMoves = false;
  // Containers are handled in the order they first appear. Entries that are done get a null
  // container, so the outer loop skips them later.
  for (size_t i = 0; i < keptMoves.size(); ++i) {
    Engine::SceneObject* container = keptMoves[i].container;
    if (container == nullptr)
      continue;  // this container's moves are done
    size_t count = 0;
    for (size_t j = i; j < keptMoves.size(); ++j)
      count += keptMoves[j].container == container ? 1u : 0u;
    bool inPlace = count <= container->ChildCount();
    // Compares the last children with the noted moves. With children X, A, B and moves A, B, the
    // check starts at 3 - 2 = 1 and finds both in place. With moves B, A it fails at once, and
    // moving both gives X, B, A. If more moves than children were noted, inPlace is already false
    // and the wrapped start index is never used.
    for (size_t j = i, at = container->ChildCount() - count; inPlace && j < keptMoves.size(); ++j)
      if (keptMoves[j].container == container)
        inPlace = &container->Child(at++) == keptMoves[j].object;
    for (size_t j = i; j < keptMoves.size(); ++j) {
      if (keptMoves[j].container != container)
        continue;
      if (!inPlace)
        keptMoves[j].object->SetAsLastSibling();
      keptMoves[j].container = nullptr;
    }
  }
  keptMoves.clear();
}

void UI_ShopTab::CreateLot(const UI_ShopTabElement& element, bool limitMax) {
  const std::shared_ptr<GameModels::BM_TradeLot>& lot = element.ShopEntry->TradeLot();
  const std::string& lotTypeId = lot->LotTypeId();
  if (UI_TradeLot* existing = FindLot(lotTypeId)) {
    MoveInto(*existing, limitMax);
    return;
  }
  // A load still on its way for this id lands in the latest container.
  if (auto pending = lotLoaders.find(lotTypeId); pending != lotLoaders.end()) {
    // The load itself goes on; only its destination changes, for example when the limit was
    // reached while the template was loading.
    pending->second.limitMax = limitMax;
    return;
  }
  const std::string path = HasGemsPrice(*lot) ? SpecialLotPrefab() : DefaultLotPrefab();
  // The path is rejected before an entry is made in lotLoaders, so the tab does not wait for a lot
  // that will not come.
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    ShopTabLog().Error(
        "The lot template '" + path + "' of lot " + lotTypeId +
        " in view_data_shop_screen is not a safe resource path; the lot is not shown.");
    return;
  }
  // A load may place its widget at once: it sees the order so far.
  const bool batching = batchingMoves;
  FlushMoves();
  // FlushMoves has just switched batching off, but the caller's run is not over yet.
  batchingMoves = batching;
  // The entry must exist before the load starts, because a callback that runs inside the call
  // reads the destination from it. That callback also erases the entry, so the reference is not
  // used afterwards and the id is looked up anew.
  PendingLoad& pending = lotLoaders[lotTypeId];
  pending.limitMax = limitMax;
  auto handle = CoreGameImpl::ResourceManager::Load<UI_ShopItem_EnvObj>(
      path, WeakCallbacks(),
      {this, [this, lotTypeId](UI_ShopItem_EnvObj* widget) { OnLotLoaded(widget, lotTypeId); }});
  // Loaded inside the call: the callback has already taken the entry.
  if (auto it = lotLoaders.find(lotTypeId); it != lotLoaders.end()) {
    if (handle) {
      it->second.handle = std::move(handle);
      // Not ready while a widget is on its way, so a pending show command
      // runs once the widget it names exists.
      isLoadingComplete.SetValue(false);
    }
  }
}

void UI_ShopTab::OnLotLoaded(UI_ShopItem_EnvObj* widget, const std::string& lotTypeId) {
  auto pending = lotLoaders.find(lotTypeId);
  // Read only now, since a refill during the load may have changed the destination.
  const bool limitMax = pending != lotLoaders.end() && pending->second.limitMax;
  // A stored handle shows that the load outlasted the call in CreateLot. Without one, this
  // callback is running inside that call.
  const bool hadHandle = pending != lotLoaders.end() && pending->second.handle.has_value();
  if (widget == nullptr) {
    ShopTabLog().Error("The lot template of lot " + lotTypeId + " has no UI_ShopItem_EnvObj.");
  } else if (FindLot(lotTypeId) != nullptr) {
    // A widget for this id is already in place, so the later one is discarded and the first stays.
    BaseUtils::DestroyGo(widget);
  } else {
    // The entry is looked up again by id, as the group may have changed since the load began. If
    // it no longer has the lot, the widget is destroyed below.
    const GameModels::BM_GameShopGroup* group = Group();
    const GameModels::BM_GameShopEntry* entry =
        group != nullptr ? group->LotEntries().TryFind(lotTypeId) : nullptr;
    try {
      if (entry == nullptr)
        throw NullReferenceException("Element with " + lotTypeId + " not found.");
      const auto& viewData = ShopViewData();
      // Mounting comes before filing, so a widget whose mounting throws never gets into the list
      // or the index.
      widget->MountData(*entry->TradeLot(), viewData.defaultstyle(), viewData.lockedstyle());
      // A widget destroyed from outside leaves its id free for the new one.
      std::erase_if(lots, [&lotTypeId](const auto& built) {
        return built.first == lotTypeId && built.second.Target() == nullptr;
      });
      lots.emplace_back(lotTypeId, WeakRef<UI_TradeLot>(widget));
      lotsById.insert_or_assign(lotTypeId, WeakRef<UI_TradeLot>(widget));
      MoveInto(*widget, limitMax);
    } catch (const std::exception& error) {
      // Nothing half-mounted stays in the list.
      ShopTabLog().Error("The shop cannot show lot " + lotTypeId + " of view_data_shop_screen.",
                         error);
      BaseUtils::DestroyGo(widget);
    }
  }
  // The entry goes on failure too; otherwise one broken lot would keep the tab unloaded.
  if (pending != lotLoaders.end())
    lotLoaders.erase(pending);
  // Inside CreateLot the fill is still under way. With three lots loaded within their calls,
  // lotLoaders is empty after each of them, and a check here would report completion after the
  // first. FillLots makes that check once at its end.
  if (hadHandle)
    CheckForCompleteLoading(&lotTypeId);
}

// Null means that no particular lot has finished and only the state is to be checked. Erasing an
// id that is already gone has no effect. With two loads pending, the first to finish leaves one
// and the flag stays as it is.
void UI_ShopTab::CheckForCompleteLoading(const std::string* completedLotTypeId) {
  if (completedLotTypeId != nullptr)
    lotLoaders.erase(*completedLotTypeId);
  if (!lotLoaders.empty())
    return;
  // Scrolling comes before the flag, because raising the flag can make the screen ready and run a
  // pending show command. Done afterwards, it would undo the scroll to that command's lot.
  ScrollToTop();
  isLoadingComplete.SetValue(true);
}

void UI_ShopTab::ScrollToTop() {
  if (Engine::ScrollRect* scroll = scrollRect.Get())
    scroll->SetVerticalNormalizedPosition(1.0f);
}

// Until the first widget is built the model answers, so a lot can be found early. From then on
// only built widgets count, and a lot whose loading failed is no longer reported.
bool UI_ShopTab::HasLot(const std::string& lotTypeId) const {
  if (lots.empty())
    return CheckLot(lotTypeId);
  return FindLot(lotTypeId) != nullptr;
}

// A destroyed widget gives null although its id is still in the index, which lets CreateLot build
// a new one.
UI_TradeLot* UI_ShopTab::FindLot(const std::string& lotTypeId) const {
  if (lotTypeId.empty())
    return nullptr;
  const auto found = lotsById.find(lotTypeId);
  return found != lotsById.end() ? found->second.Target() : nullptr;
}

// Prefers the first match that is below its limit and falls back to the first match at all. If A
// is at its limit and B is not, B is returned; if both are, A is.
UI_TradeLot* UI_ShopTab::FindLot(const WidgetMatch& match) const {
  UI_TradeLot* first = nullptr;
  for (const auto& [id, lot] : lots) {
    UI_TradeLot* widget = lot.Target();
    if (widget == nullptr || !match(*widget))
      continue;
    if (!widget->MaxLimitReached())
      return widget;
    if (first == nullptr)
      first = widget;
  }
  return first;
}

GameModels::BM_TradeLot* UI_ShopTab::FindTradeLot(const LotMatch& match) const {
  return FindTradeLot(std::vector<LotMatch>{match});
}

GameModels::BM_TradeLot* UI_ShopTab::FindTradeLot(const std::vector<LotMatch>& matches) const {
  const GameModels::BM_GameShopGroup* group = Group();
  if (group == nullptr)
    return nullptr;
  // The predicates are ranked: a lot at its limit that fits the first one is chosen before a lot
  // below its limit that fits only the second.
  for (const LotMatch& match : matches) {
    GameModels::BM_TradeLot* choice = nullptr;
    const auto& entries = group->LotEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
      const GameModels::BM_GameShopEntry& entry = entries.ValueAt(i);
      GameModels::BM_TradeLot* lot = entry.TradeLot().get();
      if (lot == nullptr || !match(*lot))
        continue;
      // The limit is worked out from the models, so this search needs no widgets.
      if (!UI_ShopTabElement::Make(entry).MaxLimitReached)
        return lot;
      if (choice == nullptr)
        choice = lot;
    }
    if (choice != nullptr)
      return choice;
  }
  return nullptr;
}

// The target is returned whether or not the scroll could start. If the tab is not ready, the
// target and the glow request stay stored for a later UpdateScrollPos.
UI_TradeLot* UI_ShopTab::ShowLot(UI_TradeLot* target, bool isFixedTarget, bool addGlow) {
  IsTargetFixed = isFixedTarget;
  if (target != nullptr) {
    addGlowEffect = addGlow;
    scrollTarget = WeakRef<UI_TradeLot>(target);
    UpdateScrollPos(true);
  }
  return target;
}

UI_TradeLot* UI_ShopTab::ShowLot(const std::string& lotTypeId, bool isFixedTarget, bool addGlow) {
  return ShowLot(FindLot(lotTypeId), isFixedTarget, addGlow);
}

UI_TradeLot* UI_ShopTab::ShowLot(const WidgetMatch& match, bool isFixedTarget, bool addGlow) {
  return ShowLot(FindLot(match), isFixedTarget, addGlow);
}

// Brings the list back to a fixed target after the player has dragged it away. It passes false so
// that the list moves from where it was left and does not jump to the top first.
void UI_ShopTab::OnPointersReleased() {
  if (IsTargetFixed && scrollTarget.Target() != nullptr)
    UpdateScrollPos(false);
}

void UI_ShopTab::UpdateScrollPos(bool updateCanvas) {
  UI_Widget_Content* parent = parentScreen.Target();
  UI_TradeLot* target = scrollTarget.Target();
  // Returning here keeps the target and the glow request, so the call made when the showing
  // completes can still serve them.
  if (!IsReady().Value() || parent == nullptr || !parent->IsReady().Value() || target == nullptr)
    return;
  if (updateCanvas)
    ScrollToTop();
  // Completing the previous tween lets its handler enable the scroll rect before a new one starts,
  // so two tweens never work on the content together.
  if (Engine::Tweens::Vec2Tween* running = tween.Get())
    running->Complete();
  tween.Reset();
  Engine::ScrollRect* scroll = scrollRect.Get();
  Engine::RectTransform* container = scrollContainer.Get();
  Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  Engine::RectTransform* targetRect = target->GetTransform().AsRect();
  if (scroll != nullptr && container != nullptr && content != nullptr && targetRect != nullptr) {
    // The lot's position is taken in the container's space, where y falls as the list goes down.
    // With p.y at -600 and a height of 200 the offset is 600 - 100 = 500, the top edge of a lot
    // whose pivot is at its centre. The clamp then fits this to the heights of content and view.
    const glm::vec3 p = container->InverseTransformPoint(targetRect->Position());
    const float h = targetRect->GetRect().height;
    const float contentHeight = content->GetRect().height;
    Engine::RectTransform* view = scroll->GetTransform().AsRect();
    const float viewHeight = view != nullptr ? view->GetRect().height : 0.0f;
    const glm::vec2 wanted(
        0.0f, UI_ScrollClamp::ClampContentOffset(-p.y - 0.5f * h, contentHeight, viewHeight));
    if (glm::length(content->AnchoredPosition() - wanted) > 0.01f) {
      // The scroll rect is off while the tween moves the content, so the two do not both set its
      // position. The handler holds it weakly, as it may be destroyed before the tween ends.
      scroll->SetEnabled(false);
      WeakRef<Engine::ScrollRect> scrollRef(scroll);
      tween = Engine::Tweens::AnchorPos(*content, wanted, 0.5f);
      if (Engine::Tweens::Vec2Tween* running = tween.Get())
        running->OnComplete([scrollRef] {
          if (Engine::ScrollRect* s = scrollRef.Target())
            s->SetEnabled(true);
        });
    } else {
      // Already within 0.01 of the wanted place, so no tween is made and no handler would enable
      // scrolling.
      scroll->SetEnabled(true);
    }
  }
  // One lot glows at a time: the former one loses its glow first. A target that glows already is
  // left alone, so the effect is not added twice.
  if (addGlowEffect && activeGlow.Target() != target) {
    if (UI_TradeLot* glowing = activeGlow.Target())
      glowing->RemoveGlow();
    target->AddGlow();
    activeGlow = WeakRef<UI_TradeLot>(target);
  }
  // A target that is not fixed is served once and then forgotten. A fixed one stays, so that
  // releasing the pointer can return to it, but its glow request is spent either way.
  if (!IsTargetFixed)
    scrollTarget = nullptr;
  addGlowEffect = false;
}

namespace {

GameModels::BM_GameShop& Shop() {
  return GameModels::GameModelsRoot::BaseRoot().GameShop();
}

}  // namespace

// Like the other two getters of a group, this reads the current model at each call. The result may
// be null, which the callers in the base class treat as a tab without lots.
GameModels::BM_GameShopGroup* UI_ShopTab_Ingredients::Group() const {
  return Shop().IngredientsShopGroup();
}
std::string UI_ShopTab_Ingredients::SpecialLotPrefab() const {
  return ShopViewData().specialingredientslotprefab();
}
std::string UI_ShopTab_Ingredients::DefaultLotPrefab() const {
  return ShopViewData().defaultingredientslotprefab();
}

GameModels::BM_GameShopGroup* UI_ShopTab_Furniture::Group() const {
  return Shop().FurnitureShopGroup();
}
std::string UI_ShopTab_Furniture::SpecialLotPrefab() const {
  return ShopViewData().specialfurniturelotprefab();
}
std::string UI_ShopTab_Furniture::DefaultLotPrefab() const {
  return ShopViewData().defaultfurniturelotprefab();
}

GameModels::BM_GameShopGroup* UI_ShopTab_Decoration::Group() const {
  return Shop().DecorationShopGroup();
}
std::string UI_ShopTab_Decoration::SpecialLotPrefab() const {
  return ShopViewData().specialdecorlotprefab();
}
std::string UI_ShopTab_Decoration::DefaultLotPrefab() const {
  return ShopViewData().defaultdecorlotprefab();
}

// Looks only at built widgets, and skips those that have no type, no decor data or are not
// available.
std::optional<std::string> UI_ShopTab_Decoration::TryFindAvailableLot_MaxBeauty() const {
  std::optional<std::string> best;
  uint32_t bestBeauty = 0;
  for (size_t i = 0; i < LotCount(); ++i) {
    const auto* lot = dynamic_cast<const UI_TradeLot_EnvObj*>(LotAt(i));
    if (lot == nullptr || lot->EnvObjTypeModel() == nullptr ||
        !lot->EnvObjTypeModel()->has_decor() || !lot->IsAvailable())
      continue;
    const uint32_t beauty = lot->EnvObjTypeModel()->decor().beauty();
    // The comparison is strict and starts from 0, so a beauty of 0 is never chosen and the
    // earliest of equals wins: among 5, 8 and 8 it is the first 8.
    if (beauty > bestBeauty && lot->CurrentModel() != nullptr) {
      bestBeauty = beauty;
      best = lot->CurrentModel()->LotTypeId();
    }
  }
  return best;
}

}  // namespace CoreGame
