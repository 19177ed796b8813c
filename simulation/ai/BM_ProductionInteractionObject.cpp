/*
 * Answers inventory calls by comparing type ids instead of counting stacks: a query resolves the
 * view, reads its stored token id and matches the item against it.
 */
#include "simulation/ai/BM_ProductionInteractionObject.h"

#include "simulation/ai/IBM_Item.h"

IV_EnvObject_Prod* BM_ProductionInteractionObject::EnvObject() const {
  // The weak reference wins while its target lives; unset or gone, it falls through to the placed
  // object.
  if (IV_EnvObject_Prod* view = EnvObject_.Target())
    return view;
  return dynamic_cast<IV_EnvObject_Prod*>(envObject.Get());
}

const std::string& BM_ProductionInteractionObject::StoredTokenTypeID() const {
  // Static, because the returned reference must outlive the call.
  static const std::string kNone;
  IV_EnvObject_Prod* view = EnvObject();
  return view != nullptr ? view->StoredTokenTypeID() : kNone;
}

bool BM_ProductionInteractionObject::Stores(const IBM_Item& item) const {
  const std::string& stored = StoredTokenTypeID();
  return !stored.empty() && item.TypeId() == stored;
}

bool BM_ProductionInteractionObject::HasInInventory(const IBM_Item& item, uint32_t) {
  return Stores(item);
}

bool BM_ProductionInteractionObject::RemoveFromInventory(
    const std::shared_ptr<const IBM_Item>& item,
    uint32_t) {
  return item != nullptr && Stores(*item);
}

void BM_ProductionInteractionObject::AddToInventory(const std::shared_ptr<const IBM_Item>&,
                                                    uint32_t) {}
