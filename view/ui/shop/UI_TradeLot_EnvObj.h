#pragma once
// UI_TradeLot_EnvObj: a trade-lot widget for a lot that sells one
// environment object. It counts the object in the inventory and placed in
// the restaurant (following placements, removals and restyles of placed
// objects), knows how many the player's progress allows (maxCount, negative
// for no limit), marks a lot with a gems price as special and shows the
// object's beauty or seats and its style logo.
//
// OwnedCount = inventoryCount + sceneCount; MaxLimitReached = maxCount >= 0
// and OwnedCount >= maxCount; IsAvailable while something lies in the
// inventory, or within the limit with every required simple token. The
// purchase button is in its custom state while the inventory holds the
// object. The subscriptions that follow objects and inventory live in their
// own storage, ended with the binding. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "view/ui/shop/UI_TradeLot.h"

namespace config_game {
class EnvObjType;
}
namespace GameModels {
class BM_EnvObject;
class BM_InvItem_EnvObj;
class BM_TradeLotContent_EnvObject;
}  // namespace GameModels

namespace CoreGame {

class UI_TradeLot_EnvObj : public UI_TradeLot {
 public:
  UI_TradeLot_EnvObj();
  ~UI_TradeLot_EnvObj() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  bool MaxLimitReached() const override;
  int32_t OwnedCount() const override;
  bool IsAvailable() const override;
  bool HasInInventory() const { return inventoryCount != 0; }
  bool IsSpecial() const { return isSpecial; }
  void SetIsSpecial(bool value) { isSpecial = value; }
  Engine::TextLabel* BeautyReward() const { return beautyReward.Get(); }
  const config_game::EnvObjType* EnvObjTypeModel() const { return envObjTypeModel; }
  const GameModels::BM_TradeLotContent_EnvObject* ContentModel() const { return contentModel; }
  uint32_t InventoryCount() const { return inventoryCount; }
  uint32_t SceneCount() const { return sceneCount; }
  int32_t MaxCount() const { return maxCount; }

  void MountData(GameModels::BM_TradeLot& lotModel,
                 const std::string& defaultStyleName,
                 const std::string& lockedStyleName) override;
  void ClearModel() override;
  void UpdateView() override;
  std::string GetMaxLimitReachedDescription() const override;
  void ShowMaxLimitReachedCantBuyReason() override;
  void SetStyle(UI_Style* style) override;

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> beautyView;
  Engine::Ref<Engine::SceneObject> lotMaxCountView;
  Engine::Ref<Engine::TextLabel> lotMaxCount;
  Engine::Ref<Engine::Image> styleIcon;
  Engine::Ref<Engine::TextLabel> beautyReward;

 protected:
  void ClearBeforeDespawn() override;
  // The base widget's SetStyle, for kinds that restyle less.
  void SetTradeLotStyle(UI_Style* style) { UI_TradeLot::SetStyle(style); }

 private:
  void FollowObjectsAndInventory();
  void OnObjectsAdded(const std::map<uint32_t, std::shared_ptr<GameModels::BM_EnvObject>>& added);
  void OnObjectsRemoved(
      const std::map<uint32_t, std::shared_ptr<GameModels::BM_EnvObject>>& removed);
  void OnObjectTypeChanged(uint32_t invId, const std::string& typeId);
  void OnInventoryItem(const std::shared_ptr<GameModels::BM_InvItem_EnvObj>& item);
  void UpdateMaxCount();
  GameModels::BM_SimpleToken* MaxLimitRequiredSimpleToken() const;

  std::unique_ptr<WeakCallbacksStorage> envObjSpecificCallbacks;
  const GameModels::BM_TradeLotContent_EnvObject* contentModel = nullptr;
  const config_game::EnvObjType* envObjTypeModel = nullptr;
  std::string envObjTypeId;
  // Placed objects watched for a type change: inventory id -> of the lot's type.
  std::map<uint32_t, bool> watchedObjects;
  std::shared_ptr<GameModels::BM_InvItem_EnvObj> inventoryItem;
  WeakRef<GameModels::BM_SimpleToken> maxLimitRequiredSimpleToken;
  uint32_t inventoryCount = 0;
  uint32_t sceneCount = 0;
  int32_t maxCount = 0;
  bool isSpecial = false;
};

}  // namespace CoreGame
