#pragma once
// BM_EquipmentSlot: one place on a character that shows what it carries
// (its type is the equipment group it serves; props and the carry-layer flag
// are scene values).
//
// TryEquip takes an item exactly when the slot is empty and the item's view
// data lists the slot's type among its EquipmentGroups; TakeOff empties the
// slot exactly when its item is the same as the given one (asked of the
// equipped item). Both update the view: with props, an equipped item's
// props group is activated and its carry type taken; a props group that
// lacks the item's props type logs an error naming the slot's type and the
// props type id; otherwise no group shows and the carry type is Default.
//
// BM_CharacterEquipment: the character's inventory hooks. An item new to
// the inventory goes to the first slot, in order, that takes it; one no
// longer held leaves the first slot that gives it up. A slot on the carry
// layer switches the character's carrying animation (to the slot's carry
// type, back to Default). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_ai_data/ai_data.pb.h"

#include "core/components/GameBehaviour.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "simulation/ai/BM_Inventory.h"
#include "simulation/ai/IBM_Item.h"

class BM_ObjectPropsGroup;

using eCarryAnimationType = client_ai_data::AIData_Item::eCarryAnimationType;

class IBM_EquipmentSlot {
 public:
  virtual ~IBM_EquipmentSlot() = default;
  virtual bool IsEmpty() const = 0;
  virtual const std::shared_ptr<const IBM_Item>& EquipedItem() const = 0;
};

class BM_EquipmentSlot : public CoreGame::GameBehaviour, public IBM_EquipmentSlot {
 public:
  std::string type;
  Engine::Ref<BM_ObjectPropsGroup> props;
  bool useCarryAnimLayer = false;
  void Describe(Engine::FieldVisitor& v) override;

  BM_EquipmentSlot();

  bool IsEmpty() const override { return equipedItem.Value() == nullptr; }
  const std::shared_ptr<const IBM_Item>& EquipedItem() const override {
    return equipedItem.Value();
  }
  const std::string& Type() const { return type; }
  bool UseCarryAnimLayer() const { return useCarryAnimLayer; }
  CoreGame::IEventedProperty<BM_EquipmentSlot, eCarryAnimationType>& CarryAnimType() {
    return carryAnimType;
  }
  CoreGame::IEventedProperty<BM_EquipmentSlot, std::shared_ptr<const IBM_Item>>&
  EquipedItemProperty() {
    return equipedItem;
  }

  bool TryEquip(const std::shared_ptr<const IBM_Item>& item);
  bool TakeOff(const IBM_Item& item);
  bool BelongToGroup(const std::vector<std::string>* groups) const;
  void EnableView(bool enable);
  void UpdateEquipedView();

 private:
  CoreGame::EventedProperty<BM_EquipmentSlot, std::shared_ptr<const IBM_Item>> equipedItem{this};
  CoreGame::EventedProperty<BM_EquipmentSlot, eCarryAnimationType> carryAnimType{
      client_ai_data::AIData_Item::Default, this};
};

class BM_CharacterEquipment final : public IBM_InventoryHooks {
 public:
  using CarrySetter = std::function<void(eCarryAnimationType)>;

  // `slots` belong to the character and outlive these hooks.
  BM_CharacterEquipment(const Engine::RefList<BM_EquipmentSlot>& slots, CarrySetter setCarry)
      : slots_(slots), setCarry_(std::move(setCarry)) {}

  void OnItemAdded(const std::shared_ptr<const IBM_Item>& item, bool dontHaveBefore) override;
  void OnItemRemoved(const std::shared_ptr<const IBM_Item>& item, bool dontHaveAny) override;
  // Shows or hides the props of every slot whose type is among `groups`.
  void EnableEquipmentGroups(bool enable, const std::vector<std::string>& groups);

 private:
  const Engine::RefList<BM_EquipmentSlot>& slots_;
  CarrySetter setCarry_;
};
