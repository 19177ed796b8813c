#include "view/ui/shop/UI_EditEnvObjectHUD.h"

#include <algorithm>

#include "core/components/BaseUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "view/world/environment/IV_EnvObjectEditor.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

namespace {

constexpr int cCustom = 1;
// The middle of the bottom edge of the object's screen rectangle.
constexpr glm::vec3 cBoundsPivot{0.5f, 0.0f, 0.0f};

Engine::SceneObject* ParentOf(UI_Button* button) {
  if (button == nullptr)
    return nullptr;
  Engine::Transform* parent = button->GetTransform().Parent();
  return parent != nullptr ? &parent->GetSceneObject() : nullptr;
}

}  // namespace

void UI_EditEnvObjectHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("purchaseButton", purchaseButton, Engine::FieldFlag::Required);
  visitor.Field("cancelButton", cancelButton, Engine::FieldFlag::Required);
  visitor.Field("rotateButton", rotateButton, Engine::FieldFlag::Required);
}

void UI_EditEnvObjectHUD::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  UpdateCanPlaceStatus(true);
  if (UI_PurchaseStateButton* buy = purchaseButton.Get())
    buy->AddListener_OnClick(cCustom, WeakCallbacks(), {this, [this](UI_Button*) {
                                                          if (model != nullptr)
                                                            model->Complete();
                                                        }});
  if (UI_Button* cancel = cancelButton.Get())
    cancel->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) {
                                                            if (model != nullptr)
                                                              model->Cancel();
                                                          }});
  if (UI_Button* rotate = rotateButton.Get())
    rotate->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) {
                                                            if (model != nullptr)
                                                              model->Rotate();
                                                          }});
}

void UI_EditEnvObjectHUD::MountModel(IV_EnvObjectEditor& editor,
                                     GameModels::BM_TradeLot* tradeLot,
                                     bool hasInInventory) {
  modelCallbacks.Clear();
  inventoryCallbacks.Clear();
  model = &editor;
  if (Engine::SceneObject* group = ParentOf(rotateButton.Get()))
    group->SetActive(editor.CanBeRotated());
  envObjectTypeId.clear();
  if (tradeLot != nullptr)
    if (const auto* content =
            dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&tradeLot->LotContent()))
      envObjectTypeId = content->EnvObjTypeID();
  UI_PurchaseStateButton* buy = purchaseButton.Get();
  if (hasInInventory || tradeLot == nullptr) {
    if (buy != nullptr)
      buy->EnableCustomState(true);
  } else {
    if (buy != nullptr) {
      buy->MountModel(*tradeLot, std::nullopt, std::nullopt);
      buy->EnableCustomState(false);
    }
    tradeLot->GetOperationData().RequestCreatedEvent().AddListener(
        modelCallbacks, {this, [this](Requests::IRequest& request) {
                           request.CompleteEvent().AddListener(
                               modelCallbacks, {this, [this](Requests::IRequest& done) {
                                                  if (done.IsSuccess())
                                                    OnPurchased();
                                                }});
                         }});
  }
  editor.OnCompleteEvent().AddListener(modelCallbacks, {this, [this] {
                                                          model = nullptr;
                                                          BaseUtils::Destroy(&GetSceneObject());
                                                        }});
  FollowTarget(editor);
}

void UI_EditEnvObjectHUD::FollowTarget(IV_EnvObjectEditor& editor) {
  V_EnvObject* target = editor.Target();
  if (target == nullptr)
    return;
  Engine::SceneObject& self = GetSceneObject();
  V_Bounds* bounds = editObjectBounds.Get();
  if (bounds == nullptr) {
    bounds = self.GetComponent<V_Bounds>();
    if (bounds == nullptr)
      bounds = &self.AddComponent<V_Bounds>();
    editObjectBounds = Engine::Ref<V_Bounds>(bounds);
  }
  Engine::SceneObject* targets[] = {&target->GetSceneObject()};
  bounds->SetTargets(targets);
  bounds->DetachObject(self);
  bounds->AttachedObjectUpdatedEvent().AddListener(modelCallbacks,
                                                   {this, [this](V_Bounds*) { KeepOnScreen(); }});
  bounds->AttachObject(self, cBoundsPivot);
  KeepOnScreen();
}

void UI_EditEnvObjectHUD::KeepOnScreen() {
  Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
  Engine::SceneObject* parent = GetSceneObject().Parent();
  Engine::RectTransform* area = parent != nullptr ? parent->GetRectTransform() : nullptr;
  if (rect == nullptr || area == nullptr)
    return;
  // An object at the screen's edge would carry its buttons out of reach.
  const Engine::Rect bounds = area->GetRect();
  const Engine::Rect own = rect->GetRect();
  glm::vec3 position = rect->LocalPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float low = bounds.Min()[axis] - own.Min()[axis];
    const float high = bounds.Max()[axis] - own.Max()[axis];
    position[axis] = low > high ? (low + high) * 0.5f : std::clamp(position[axis], low, high);
  }
  rect->SetLocalPosition(position);
}

void UI_EditEnvObjectHUD::OnPurchased() {
  if (UI_PurchaseStateButton* buy = purchaseButton.Get())
    buy->EnableCustomState(true);
  using Map = GameModels::BM_Inventory::EnvObjectMap::Map;
  auto& items = GameModels::GameModelsRoot::BaseRoot().Inventory().InvItems_EnvObjects();
  items.AddedEvent().AddListener(inventoryCallbacks,
                                 {this, [this](const Map& added) {
                                    if (added.count(envObjectTypeId) == 0 || model == nullptr)
                                      return;
                                    inventoryCallbacks.Clear();
                                    model->Complete();
                                  }});
}

void UI_EditEnvObjectHUD::UpdateCanPlaceStatus(bool status) {
  if (Engine::SceneObject* group = ParentOf(purchaseButton.Get()))
    group->SetActive(status);
}

}  // namespace CoreGame
