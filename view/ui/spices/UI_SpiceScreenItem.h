#pragma once
// UI_SpiceScreenItem: one spice stack of the spice storage screen, in the
// cupboard (the jar look, with the spice's animated visual) or on the table
// (the stack look, with the spice's small icon). The screen decides where it
// goes; the item draws itself, moves, animates and reports pointer input:
// a press raises BeginDragEvent, each movement DragEvent and the release
// DropEvent, each with the pointer's screen position and the item's current
// request sender (which describes where the item sits now).
//
// An item keeps its first spice: a later UpdateData with another spice
// changes only the count. Only what shows is built: a stack on the table
// shows its small icon, and its jar's visual is made the first time the jar
// shows (a lift, or a move into the cupboard). A lift (SetForDrag, PickUp) raises the jar's
// sorting orders by 40 over the saved ones, so the lifted item is drawn over
// every other; SetAfterDrop puts them back. Each move lasts 0.15 s and keeps
// the item's z; a new move completes the running one first. A spice
// visual's template may hold no mesh renderer (the UI draws none): loading
// one is an error naming the template. The visual is a pooled instance: an
// item ends through Despawn, which hands it back before the item goes (a
// pooled object destroyed with its parent is an error). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/assets/TemplateRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "view/ui/controls/DraggableByClickItem.h"
#include "view/ui/controls/UI_RequestButton.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/spices/CountWidget.h"
#include "view/ui/spices/MovableSpiceRequestSendHelper.h"

namespace client_view_data {
class ViewData_Token;
}
namespace GameModels {
class BM_InventorySpicesBox;
class BM_InventoryUnallocatedSpices;
}  // namespace GameModels

namespace CoreGame {

class UI_SpiceScreenCell;
class UI_SpiceScreenCupboardItem;

struct SpiceDropEventArgs {
  using Sender = Client::View::UI::SpicesScreen::RequestSendHelper::MovableSpiceRequestSendHelper;
  SpiceDropEventArgs(glm::vec2 screenPosition, std::shared_ptr<const Sender> helper)
      : ScreenPosition(screenPosition), SpiceRequestHelper(std::move(helper)) {}
  const glm::vec2 ScreenPosition;
  const std::shared_ptr<const Sender> SpiceRequestHelper;
};

class UI_SpiceScreenItem final : public UI_Behaviour {
 public:
  static constexpr float cTweenSpeed = 0.15f;
  static constexpr int cDragOrderOffset = 40;
  using Sender = SpiceDropEventArgs::Sender;
  using DropEvent_t = IWeakEventArgs1<const SpiceDropEventArgs&>;

  ~UI_SpiceScreenItem() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Initialize(bool inCupboard, Engine::Transform* progressBarContainer);
  void SetProgressBarContainer(Engine::Transform* container) {
    progressBarContainer.Set(container);
  }
  void SetCreatedInCupboard(bool value) { createdInCupboard = value; }
  void UpdateData(GameModels::BM_InventorySpicesBox& bmCupboardSpice);
  void UpdateData(GameModels::BM_InventoryUnallocatedSpices& bmTableSpice);
  void UpdateData(const std::string& storedTokenTypeId, uint32_t tokensCount);
  void UpdateCupboard(const client_view_data::ViewData_Token& spiceToken);
  void UpdateTable(const client_view_data::ViewData_Token& spiceToken);
  void SetDefault();
  void EnableDrag(bool enable);
  void SetForDrag();
  void PickUp();
  void SetAfterDrop(bool inCupboard);
  void MoveToCellPosition(UI_SpiceScreenCell& cell, bool inCupboard);
  void MoveToCellPosition(bool inCupboard, bool haveEvent);
  void MoveToCellPositionWithDestroy(UI_SpiceScreenCell& cell, bool inCupboard);
  void ForceMoveToTheirCell();
  // Gives the spice visual back to its pool (the visuals are pooled per
  // spice), so that it never dies with the item.
  void ReleaseVisual();
  // Ends the item: its visual goes back to the pool first, then the item
  // goes (back to its pool, when it has one).
  void Despawn();

  IWeakEventArgs0& PickUpFinishedEvent() { return pickUpFinishedEvent; }
  IWeakEventArgs0& MoveItemToCellCenterEvent() { return moveItemToCellCenterEvent; }
  IWeakEventArgs0& BeginDragEvent() { return beginDragEvent; }
  DropEvent_t& DragEvent() { return dragEvent; }
  DropEvent_t& DropEvent() { return dropEvent; }

  const std::string& ModelData_StoredTokentTypeId() const { return storedTokentTypeId; }
  uint32_t ModelData_TokensCount() const { return tokensCount; }
  bool CreatedInCupboard() const { return createdInCupboard; }
  UI_RequestButton* MainButton() const { return mainButton.Get(); }
  UI_SpiceScreenCupboardItem* CupboardItem() const { return cupboardItem; }
  const std::shared_ptr<const Sender>& RequestHelper() const { return spiceRequestHelper; }
  bool IsMoving() const;
  const std::vector<int>& CurrentOrders() const { return currentOrders; }

  // ---- editor settings ----
  Engine::Ref<DraggableByClickItem> draggableByClickItem;
  Engine::Ref<UI_RequestButton> mainButton;
  Engine::TemplateRef progressBarPrefab;
  Engine::Ref<Engine::SceneObject> inCupboardWidget;
  Engine::Ref<Engine::SceneObject> onTableWidget;
  Engine::Ref<Engine::Image> tableSpiceIcon;
  CountWidget countWidget;

 protected:
  void ClearBeforeDespawn() override;

 private:
  void BeginDragHandler(const Engine::PointerEventData& eventData);
  void DragHandler(const Engine::PointerEventData& eventData);
  void DropHandler(const Engine::PointerEventData& eventData);
  // The jar look or the table look; the jar's visual is made the first
  // time the jar shows.
  void ShowJar(bool jar);
  void PlayOnVisual(const char* clip, const char* idle);
  void StopMove(bool complete);
  void PlayAudio(const char* eventName);

  WeakEventArgs0 pickUpFinishedEvent;
  WeakEventArgs0 moveItemToCellCenterEvent;
  WeakEventArgs0 beginDragEvent;
  WeakEventArgs1<const SpiceDropEventArgs&> dragEvent;
  WeakEventArgs1<const SpiceDropEventArgs&> dropEvent;
  UI_SpiceScreenCupboardItem* cupboardItem = nullptr;
  bool createdInCupboard = false;
  std::shared_ptr<const Sender> spiceRequestHelper;
  Engine::Ref<Engine::Transform> progressBarContainer;
  bool updatedId = false;
  bool visualLoaded = false;
  Engine::TweenRef<Engine::Tween> tweenCore;
  std::string storedTokentTypeId;
  uint32_t tokensCount = 0;
  std::vector<int> currentOrders;
  WeakCallbacksStorage dragCallbacks;
  WeakCallbacksStorage activeCupboardCallbacks;
};

}  // namespace CoreGame
