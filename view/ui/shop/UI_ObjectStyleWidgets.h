#pragma once
// The two widgets beside the environment editor while it edits a placed
// object, and the lot of the style list.
//
// UI_EditEnvObjectWidget (content of the EditEnvObj screen widget): a
// change-style button and a remove button, both off until the editor screen
// is the current screen; then each is on when the edited object allows it.
// Every showing and hiding resets them. Remove asks first (the message box):
// refused with an OK-only box while a customer served at the object has a
// portion cooking; confirmed, the editor removes the object and
// "ObjectReturnStore" plays; cancelled, nothing happens.
//
// UI_ObjectStyleWidget (content of the ObjectStyle screen widget): at each
// showing, one lot per trade lot of the game that sells a styled variant of
// the edited object (in the lots' dictionary order), loaded under the
// container; the lots are destroyed again at each showing and once hidden.
// The close button hides the widget.
//
// UI_ObjectStyleLot: a trade lot of one variant. Every style lot shares the
// operation "ChangeObjStyleOperation" (one style change at a time: a tap
// while one runs gets that request back and sends nothing). A tap buys the
// variant and applies it to the edited object in one ChangeStyleEnvObjsRequest
// (the lot and count 1 only when the inventory holds no copy of it); the
// variant worn now shows the activated widget in place of the buy button.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shop/UI_TradeLot_EnvObj.h"

namespace CoreGameImpl {
class SD_EnvObject;
}
namespace GameModels {
class BM_EnvObject;
}
class V_EnvObjectEditor;

namespace CoreGame {

class UI_EnvironmentEditorScreen;

// Puts a style lot at place `index` of a row under `container`.
void PlaceInRow(UI_Behaviour& lot, size_t index, Engine::Transform* container);

class UI_EditEnvObjectWidget : public UI_Widget_Content {
 public:
  ~UI_EditEnvObjectWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ResetTarget();

  Engine::Ref<UI_Button> changeStyleButton;
  Engine::Ref<UI_Button> removeButton;

  static constexpr const char* cCantStoreText = "msgbox_cant_store_env_obj_while_in_cooking";
  static constexpr const char* cStoreText = "msgbox_store_env_obj";

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  void OnCurrentScreen();
  void OnRemoveClicked();
  // Whether a customer at the edited object has a portion cooking.
  bool IsAnyPortionCooking() const;

  WeakCallbacksStorage dynamicCallbacks;
  WeakCallbacksStorage screenCallbacks;
};

class UI_ObjectStyleLot;

class UI_ObjectStyleWidget : public UI_Widget_Content {
 public:
  ~UI_ObjectStyleWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ClearPrevLots();
  const std::vector<WeakRef<UI_ObjectStyleLot>>& Lots() const { return lots; }

  Engine::Ref<Engine::Transform> container;
  Engine::Ref<UI_Button> closeBtn;

  static constexpr const char* cLotPrefabName = "Prefabs/UI/ChangeStyles/UI_EnvObjChangeStyleLot";

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  void CreateLots();
  void OnLotLoaded(UI_ObjectStyleLot* lot, const std::string& lotTypeId);

  WeakCallbacksStorage loadCallbacks;
  std::vector<WeakRef<UI_ObjectStyleLot>> lots;
};

class UI_ObjectStyleLot : public UI_TradeLot_EnvObj {
 public:
  ~UI_ObjectStyleLot() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  using UI_TradeLot_EnvObj::MountData;
  void MountData(GameModels::BM_EnvObject& envObjModel,
                 const CoreGameImpl::SD_EnvObject& lotSD,
                 GameModels::BM_TradeLot& tradeLot,
                 const std::string& defaultStyleName,
                 const std::string& lockedStyleName);
  bool TryBuyObj(GameModels::M_AbstractOperationData* operationData) override;
  void UpdateLotSortingOrder() override {}
  void UpdateView() override;
  void ClearModel() override;

  bool IsActivated() const;
  const CoreGameImpl::SD_EnvObject* LotSD() const { return lotSD; }
  GameModels::BM_EnvObject* EnvObjModel() const { return envObjModel.Target(); }

  Engine::Ref<UI_Widget> activatedStateWidget;

 protected:
  void InitialPrepare() override;

 private:
  void ApplyActivatedState();

  const CoreGameImpl::SD_EnvObject* lotSD = nullptr;
  WeakRef<GameModels::BM_EnvObject> envObjModel;
};

}  // namespace CoreGame
