#include "view/ui/shop/UI_EditEnvObjectHUD.h"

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

namespace CoreGame {

namespace {

constexpr int cCustom = 1;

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
