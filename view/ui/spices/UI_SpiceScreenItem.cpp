/*
 * Draws and moves one spice stack whose place its owner decides. Data comes in through UpdateData,
 * which adopts the first spice id and after that changes the count; ShowJar picks the look and
 * calls UpdateCupboard when the jar's visual has still to be built. Pointer input passes from the
 * drag component through the three handlers to the item's own events. A move runs as one tween
 * held in tweenCore, and its completion settles the item through SetAfterDrop or ends it through
 * Despawn. Those completion lambdas hold a bare `this`, so the tween has to be stopped before the
 * item goes.
 */
#include "view/ui/spices/UI_SpiceScreenItem.h"

#include <stdexcept>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceScreenCupboardItem.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/visual/V_VisualController.h"

namespace CoreGame {

namespace {

using namespace Client::View::UI::SpicesScreen::RequestSendHelper;

constexpr const char* cPickUpClip = "anim_spice_pick_up";
constexpr const char* cIdleClip = "anim_spice_idle";
constexpr const char* cDropClip = "anim_spice_drop";
// Not a clip but the id an animation event must carry for the listeners in UpdateCupboard to
// react; they ignore other ids.
constexpr const char* cPickUpFinished = "PickUpFinished";

ILog& SpiceScreenItemLog() {
  static const auto log = LogManager::GetLogger("UI_SpiceScreenItem");
  return *log;
}

const client_view_data::ViewData_Token& SpiceToken(const std::string& id) {
  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  const client_view_data::ViewData_Token* token =
      client != nullptr ? client->TokensData().TryFind(id) : nullptr;
  // A missing client config ends here too, with the same message, so callers get a reference and
  // need no null check.
  if (token == nullptr)
    throw std::runtime_error("The spice '" + id + "' has no entry in the tokens view data");
  return *token;
}

}  // namespace

UI_SpiceScreenItem::~UI_SpiceScreenItem() {
  // Killed without completing, so the completion lambda does not run on an item that is being
  // destroyed.
  StopMove(false);
}

void UI_SpiceScreenItem::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("draggableByClickItem", draggableByClickItem);
  visitor.Field("mainButton", mainButton);
  visitor.Field("progressBarPrefab", progressBarPrefab);
  visitor.Field("inCupboardWidget", inCupboardWidget);
  visitor.Field("onTableWidget", onTableWidget);
  visitor.Field("tableSpiceIcon", tableSpiceIcon);
  countWidget.Describe(visitor);
}

void UI_SpiceScreenItem::Initialize(bool inCupboard, Engine::Transform* container) {
  createdInCupboard = inCupboard;
  progressBarContainer.Set(container);
}

void UI_SpiceScreenItem::UpdateData(GameModels::BM_InventorySpicesBox& box) {
  // Each update makes a new sender. It is shared, so event arguments handed out earlier keep the
  // one they were raised with.
  spiceRequestHelper = std::make_shared<MovableCupboardSpiceRequestSendHelper>(box.BoxInvID());
  UpdateData(box.StoredTokentTypeID().Value(), box.TokensCount().Value());
}

void UI_SpiceScreenItem::UpdateData(GameModels::BM_InventoryUnallocatedSpices& stack) {
  // A table stack is addressed by its spice id, a cupboard box by its inventory id.
  spiceRequestHelper =
      std::make_shared<MovableTableSpiceRequestSendHelper>(stack.StoredTokentTypeID().Value());
  UpdateData(stack.StoredTokentTypeID().Value(), stack.TokensCount().Value());
}

void UI_SpiceScreenItem::UpdateData(const std::string& storedTokenTypeId, uint32_t count) {
  // For example, ("a", 3) on a fresh item adopts "a" and shows 3; a following ("b", 5) keeps "a"
  // and shows 5.
  if (storedTokentTypeId.empty() && !storedTokenTypeId.empty()) {
    // Looked up before a field changes: an unknown spice throws here and leaves the id and the
    // count as they were.
    const client_view_data::ViewData_Token& token = SpiceToken(storedTokenTypeId);
    storedTokentTypeId = storedTokenTypeId;
    updatedId = true;
    // A table stack shows only its icon: its jar is made when it first shows.
    if (createdInCupboard)
      UpdateCupboard(token);
    UpdateTable(token);
  }
  if (count != tokensCount) {
    tokensCount = count;
    countWidget.SetCount(count);
  }
}

void UI_SpiceScreenItem::ShowJar(bool jar) {
  // Without updatedId there is no spice to look up yet. ReleaseVisual lowers visualLoaded, so the
  // next time the jar shows a new visual is built.
  if (jar && !visualLoaded && updatedId)
    UpdateCupboard(SpiceToken(storedTokentTypeId));
  if (Engine::SceneObject* widget = inCupboardWidget.Get())
    widget->SetActive(jar);
  if (Engine::SceneObject* stack = onTableWidget.Get())
    stack->SetActive(!jar);
}

void UI_SpiceScreenItem::ReleaseVisual() {
  // Listeners go first and the pointer is emptied before the destroy, so an animation event fired
  // meanwhile finds neither. A second call finds null and destroys nothing, which lets both
  // Despawn and ClearBeforeDespawn call this.
  activeCupboardCallbacks.Clear();
  visualLoaded = false;
  UI_SpiceScreenCupboardItem* visual = cupboardItem;
  cupboardItem = nullptr;
  if (visual != nullptr && Engine::Object::Alive(visual))
    BaseUtils::Destroy(&visual->GetSceneObject());
}

void UI_SpiceScreenItem::Despawn() {
  ReleaseVisual();
  BaseUtils::Destroy(&GetSceneObject());
}

void UI_SpiceScreenItem::UpdateCupboard(const client_view_data::ViewData_Token& spiceToken) {
  // Has to come before the flag is raised, because it sets visualLoaded back to false.
  ReleaseVisual();
  // Tried once per spice, so a broken path is logged once.
  visualLoaded = true;
  Engine::SceneObject* parent = inCupboardWidget.Get();
  const std::string& path = spiceToken.prefabsdata().prefab_ui();
  // A path from data loads only when it stays inside the content.
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    SpiceScreenItemLog().Error("The spice visual path '" + path + "' of '" + storedTokentTypeId +
                               "' is not a safe template path; nothing is loaded");
    // cupboardItem stays null from here on, and the methods that animate or mask the visual then
    // skip it.
    return;
  }
  UI_SpiceScreenCupboardItem& visual = CookingUi::LoadRow<UI_SpiceScreenCupboardItem>(path, parent);
  std::vector<Engine::MeshRenderer*> meshes;
  visual.GetSceneObject().GetComponentsInChildren(meshes, true);
  // The instance is handed back before the throw, while cupboardItem is still null, so the item
  // keeps no pointer to it.
  if (!meshes.empty()) {
    BaseUtils::Destroy(&visual.GetSceneObject());
    throw std::runtime_error("The spice visual '" + path +
                             "' holds a mesh renderer; the UI draws none");
  }
  cupboardItem = &visual;
  // The whole jar widget is walked, not just the visual, because LoadOrderInLayer later walks that
  // same widget and matches the values by position. SetForDrag shows the jar, and so gets the
  // orders saved, before it raises them.
  if (parent != nullptr)
    UI_SpiceScreenCupboardItem::SaveOrderInLayer(*parent, currentOrders);
  activeCupboardCallbacks.Clear();
  const auto& controllers = visual.VisualControllers();
  for (::V_VisualController* controller : controllers) {
    controller->AnimEvent().AddListener(activeCupboardCallbacks,
                                        Callback<std::string>(this, [this](std::string id) {
                                          if (id == cPickUpFinished && cupboardItem != nullptr)
                                            cupboardItem->DisableMasks();
                                        }));
  }
  // Only the first controller raises the item's own event: a visual with three controllers gives
  // one PickUpFinishedEvent per pick-up, not three.
  if (!controllers.empty())
    controllers.front()->AnimEvent().AddListener(
        activeCupboardCallbacks, Callback<std::string>(this, [this](std::string id) {
          if (id == cPickUpFinished)
            pickUpFinishedEvent.Invoke();
        }));
}

void UI_SpiceScreenItem::UpdateTable(const client_view_data::ViewData_Token& spiceToken) {
  const std::string& icon = spiceToken.iconsdata().small_icon();
  const Engine::AssetRef& sprite = UI_CommonIconsStorage::GetSprite(icon);
  if (!sprite.IsSet()) {
    SpiceScreenItemLog().Error("storage (UI_CommonIconsStorage) haven't '" + icon +
                               "'; \n StoredTokentTypeId = " + storedTokentTypeId);
    // The image keeps the sprite it had.
    return;
  }
  if (Engine::Image* image = tableSpiceIcon.Get())
    image->SetSpriteName(sprite.Path());
}

void UI_SpiceScreenItem::SetDefault() {
  ShowJar(createdInCupboard);
  // The end of the pick-up clip switched the masks off, so the default look has to switch them on
  // again.
  if (cupboardItem != nullptr)
    cupboardItem->EnableMasks();
}

void UI_SpiceScreenItem::EnableDrag(bool enable) {
  // Clearing first keeps a repeated enable from adding second listeners, which would raise each
  // event twice.
  dragCallbacks.Clear();
  DraggableByClickItem* drag = draggableByClickItem.Get();
  if (drag != nullptr && enable) {
    using Pointer = const Engine::PointerEventData&;
    drag->PointerDownEvent().AddListener(
        dragCallbacks, Callback<Pointer>(this, [this](Pointer e) { BeginDragHandler(e); }));
    drag->DragEvent().AddListener(dragCallbacks,
                                  Callback<Pointer>(this, [this](Pointer e) { DragHandler(e); }));
    drag->DropEvent().AddListener(dragCallbacks,
                                  Callback<Pointer>(this, [this](Pointer e) { DropHandler(e); }));
  }
  if (drag != nullptr)
    drag->SetEnabled(enable);
  // The button runs opposite to the drag, so an item answers either to dragging or to clicks.
  if (UI_RequestButton* button = mainButton.Get())
    if (auto* engineButton = button->GetSceneObject().GetComponent<Engine::Button>())
      engineButton->SetEnabled(!enable);
}

void UI_SpiceScreenItem::PlayAudio(const char* eventName) {
  if (V_AudioManager::IsAlive())
    V_AudioManager::Instance().PlayEvent(eventName);
}

void UI_SpiceScreenItem::BeginDragHandler(const Engine::PointerEventData&) {
  PlayAudio("SpicesLongTapPointerStart");
  // Shown before the event is raised, so a listener finds a table stack's visual already built.
  // createdInCupboard is left alone, and SetDefault can still bring the table look back.
  ShowJar(true);
  beginDragEvent.Invoke();
}

void UI_SpiceScreenItem::DragHandler(const Engine::PointerEventData& eventData) {
  dragEvent.Invoke(SpiceDropEventArgs(eventData.position, spiceRequestHelper));
}

void UI_SpiceScreenItem::DropHandler(const Engine::PointerEventData& eventData) {
  dropEvent.Invoke(SpiceDropEventArgs(eventData.position, spiceRequestHelper));
}

void UI_SpiceScreenItem::PlayOnVisual(const char* clip, const char* idle) {
  // A normal state: the jar of a table stack has not shown yet, or the template path was refused.
  if (cupboardItem == nullptr)
    return;
  for (::V_VisualController* controller : cupboardItem->VisualControllers()) {
    controller->Play(clip, true);
    controller->SetIdleAnim(idle);
  }
}

void UI_SpiceScreenItem::SetForDrag() {
  createdInCupboard = true;
  ShowJar(true);
  if (cupboardItem != nullptr)
    cupboardItem->EnableMasks();
  PlayAudio("SpicesUp");
  PlayOnVisual(cPickUpClip, cIdleClip);
  // The offset is added to the saved orders, not to the current ones: a saved 5 becomes 45 and is
  // still 45 if the lift is repeated.
  if (Engine::SceneObject* jar = inCupboardWidget.Get())
    UI_SpiceScreenCupboardItem::LoadOrderInLayer(*jar, currentOrders, cDragOrderOffset);
}

void UI_SpiceScreenItem::PickUp() {
  if (IsMoving()) {
    StopMove(true);
  } else {
    SetDefault();
    if (Engine::SceneObject* jar = inCupboardWidget.Get())
      UI_SpiceScreenCupboardItem::LoadOrderInLayer(*jar, currentOrders, cDragOrderOffset);
  }
  PlayOnVisual(cPickUpClip, cIdleClip);
}

void UI_SpiceScreenItem::SetAfterDrop(bool inCupboard) {
  PlayAudio(inCupboard ? "SpicesToBox" : "SpicesToTable");
  // Must be set before SetDefault, which reads it to choose between the jar and the stack.
  createdInCupboard = inCupboard;
  PlayOnVisual(cDropClip, "");
  SetDefault();
  if (Engine::SceneObject* jar = inCupboardWidget.Get())
    UI_SpiceScreenCupboardItem::LoadOrderInLayer(*jar, currentOrders, 0);
}

bool UI_SpiceScreenItem::IsMoving() const {
  const Engine::Tween* t = tweenCore.Get();
  return t != nullptr && t->IsActive() && !t->IsComplete();
}

void UI_SpiceScreenItem::StopMove(bool complete) {
  // The handle is emptied before the kill, because completing a move can run listeners that start
  // another one; a reset afterwards would lose the new tween.
  Engine::Tween* t = tweenCore.Get();
  tweenCore.Reset();
  if (t != nullptr && t->IsActive())
    t->Kill(complete);
}

void UI_SpiceScreenItem::MoveToCellPosition(UI_SpiceScreenCell& cell, bool inCupboard) {
  StopMove(true);
  Engine::Transform& me = GetSceneObject().GetTransform();
  const glm::vec3 target = cell.GetSceneObject().GetTransform().Position();
  // World coordinates, with the item's own z: for a cell at (3, 4, 9) and an item at z 1 the
  // target is (3, 4, 1).
  auto tween = Engine::Tweens::Move(me, {target.x, target.y, me.Position().z}, cTweenSpeed);
  if (Engine::Tween* t = tween.Get())
    t->OnComplete([this, inCupboard] {
      // Emptied first, so SetAfterDrop and the listeners see IsMoving as false. The event comes
      // last, once look and orders are settled.
      tweenCore.Reset();
      SetAfterDrop(inCupboard);
      moveItemToCellCenterEvent.Invoke();
    });
  tweenCore = tween;
}

void UI_SpiceScreenItem::MoveToCellPosition(bool inCupboard, bool haveEvent) {
  StopMove(true);
  Engine::Transform& me = GetSceneObject().GetTransform();
  // Local coordinates: the target is the parent's origin, so the item must already hang under the
  // cell it is to reach.
  auto tween = Engine::Tweens::LocalMove(me, {0.0f, 0.0f, me.LocalPosition().z}, cTweenSpeed);
  if (Engine::Tween* t = tween.Get())
    t->OnComplete([this, inCupboard, haveEvent] {
      tweenCore.Reset();
      SetAfterDrop(inCupboard);
      if (haveEvent)
        moveItemToCellCenterEvent.Invoke();
    });
  tweenCore = tween;
}

void UI_SpiceScreenItem::MoveToCellPositionWithDestroy(UI_SpiceScreenCell& cell, bool) {
  StopMove(true);
  Engine::Transform& me = GetSceneObject().GetTransform();
  const glm::vec3 target = cell.GetSceneObject().GetTransform().Position();
  auto tween = Engine::Tweens::Move(me, {target.x, target.y, me.Position().z}, cTweenSpeed);
  if (Engine::Tween* t = tween.Get())
    t->OnComplete([this] {
      tweenCore.Reset();
      // Nothing may touch the item after this call, so it stays the last statement.
      Despawn();
    });
  tweenCore = tween;
}

void UI_SpiceScreenItem::ForceMoveToTheirCell() {
  StopMove(true);
  Engine::Transform& me = GetSceneObject().GetTransform();
  // Sets z to 0 as well, while the tweened moves keep it.
  me.SetLocalPosition(glm::vec3(0.0f));
}

void UI_SpiceScreenItem::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // Not completed, so that teardown triggers no SetAfterDrop, no event and no further Despawn.
  StopMove(false);
  pickUpFinishedEvent.Clear();
  moveItemToCellCenterEvent.Clear();
  beginDragEvent.Clear();
  dragEvent.Clear();
  dropEvent.Clear();
  dragCallbacks.Dispose();
  // Despawned while alive (its own pool), the visual still goes back; on
  // a plain destroy it died with us unless Despawn handed it back first.
  ReleaseVisual();
  activeCupboardCallbacks.Dispose();
  // Flag and id are reset together: the emptied id is what lets a reused item adopt a new spice in
  // UpdateData.
  updatedId = false;
  storedTokentTypeId.clear();
  tokensCount = 0;
  currentOrders.clear();
}

}  // namespace CoreGame
