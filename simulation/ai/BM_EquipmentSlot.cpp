/*
 * Keeps a character's visible equipment in step with its inventory. The inventory hooks let the
 * view rules pick a slot, the slot takes or gives up the item and refreshes its props and carry
 * type, and the hooks pass a carry type on to the character. The order matters: the slot's carry
 * type is current only once TryEquip has updated the view.
 */
#include "simulation/ai/BM_EquipmentSlot.h"

#include <algorithm>

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "schemas/view_rules/AiItemViews.h"
#include "simulation/motion/BM_ObjectProps.h"

namespace {

CoreGame::ILog& EquipmentSlotLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_EquipmentSlot");
  return *log;
}

}  // namespace

BM_EquipmentSlot::BM_EquipmentSlot() = default;

void BM_EquipmentSlot::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("type", type);
  v.Field("props", props);
  v.Field("useCarryAnimLayer", useCarryAnimLayer);
}

bool BM_EquipmentSlot::TryEquip(const std::shared_ptr<const IBM_Item>& item) {
  // An item without view data belongs to no equipment group, so it is refused before the group
  // list is read from it.
  if (!item || !IsEmpty() || item->ViewData() == nullptr)
    return false;
  const auto& groups = item->ViewData()->equipmentgroups();
  if (std::find(groups.begin(), groups.end(), type) == groups.end())
    return false;
  equipedItem.SetValue(item);
  UpdateEquipedView();
  return true;
}

bool BM_EquipmentSlot::TakeOff(const IBM_Item& item) {
  // The empty test has to come first, because the comparison dereferences the equipped item.
  if (IsEmpty() || !equipedItem.Value()->SameItem(item))
    return false;
  equipedItem.SetValue(nullptr);
  UpdateEquipedView();
  return true;
}

bool BM_EquipmentSlot::BelongToGroup(const std::vector<std::string>* groups) const {
  return groups != nullptr && std::find(groups->begin(), groups->end(), type) != groups->end();
}

void BM_EquipmentSlot::EnableView(bool enable) {
  if (BM_ObjectPropsGroup* p = props.Get()) {
    if (enable)
      p->Show();
    else
      p->Hide();
  }
}

void BM_EquipmentSlot::UpdateEquipedView() {
  const IBM_Item* item = equipedItem.Value().get();
  const client_ai_data::AIData_Item* view = item != nullptr ? item->ViewData() : nullptr;
  // `shown` decides the carry type as well as the props: it stays false for an empty slot, a view
  // without a props type, a type the group lacks, or a slot without props, and the view rule gets
  // that answer along with the view data.
  bool shown = false;
  if (BM_ObjectPropsGroup* p = props.Get()) {
    if (view != nullptr && !view->propstypeid().empty()) {
      shown = p->SetActiveGroup(view->propstypeid());
      if (!shown)
        EquipmentSlotLog().Error("Equipment slot '" + type + "' has no props of type '" +
                                 view->propstypeid() + "'.");
    }
    if (!shown)
      p->SetActiveGroup("");
  }
  carryAnimType.SetValue(view != nullptr ? ViewRules::SlotCarryType(*view, shown)
                                         : client_ai_data::AIData_Item::Default);
}

void BM_CharacterEquipment::OnItemAdded(const std::shared_ptr<const IBM_Item>& item,
                                        bool dontHaveBefore) {
  // More units of an item already held change nothing; only its first arrival looks for a slot.
  if (!dontHaveBefore || !item || item->ViewData() == nullptr)
    return;
  // One entry per slot at the same index, so the index the rule returns fits slots_ directly. A
  // missing slot must keep its entry, or every later index would shift.
  std::vector<ViewRules::EquipmentSlotInfo> infos;
  infos.reserve(slots_.Size());
  for (size_t i = 0; i < slots_.Size(); ++i) {
    const BM_EquipmentSlot* slot = slots_[i];
    // A missing slot takes nothing.
    infos.push_back(
        {slot != nullptr ? slot->Type() : std::string(), slot != nullptr && slot->IsEmpty()});
  }
  const std::optional<size_t> first = ViewRules::FirstSlotFor(*item->ViewData(), infos);
  if (!first)
    return;
  BM_EquipmentSlot* slot = slots_[*first];
  if (!slot->TryEquip(item))
    return;
  if (slot->UseCarryAnimLayer() && setCarry_)
    setCarry_(slot->CarryAnimType().Value());
}

void BM_CharacterEquipment::OnItemRemoved(const std::shared_ptr<const IBM_Item>& item,
                                          bool dontHaveAny) {
  if (!dontHaveAny || !item)
    return;
  for (size_t i = 0; i < slots_.Size(); ++i) {
    BM_EquipmentSlot* slot = slots_[i];
    if (slot == nullptr || !slot->TakeOff(*item))
      continue;
    if (slot->UseCarryAnimLayer() && setCarry_)
      setCarry_(client_ai_data::AIData_Item::Default);
    // One item leaving empties one slot at most.
    return;
  }
}

void BM_CharacterEquipment::EnableEquipmentGroups(bool enable,
                                                  const std::vector<std::string>& groups) {
  for (size_t i = 0; i < slots_.Size(); ++i)
    if (BM_EquipmentSlot* slot = slots_[i]; slot != nullptr && slot->BelongToGroup(&groups))
      slot->EnableView(enable);
}
