/*
 * Builds items and decides when an ordered item matches another. View data is looked up only by
 * constructors given a data id; the others leave it null.
 */
#include "simulation/ai/BM_SimpleItem.h"

#include "client_ai_data/ai_data.pb.h"

#include "core/text/CompositeFormatter.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace {

const client_ai_data::AIData_Item* LookUp(const std::string& dataId) {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  return accessor != nullptr ? accessor->AIItemsData().TryFind(dataId) : nullptr;
}

}  // namespace

// LookUp reads the member dataId, as the parameter is already moved from; dataId must stay
// declared before viewData.
BM_SimpleItem::BM_SimpleItem(std::string type, std::string data)
    : typeId(std::move(type)), dataId(std::move(data)), viewData(LookUp(dataId)) {}

BM_SimpleItem::BM_SimpleItem(std::string type) : typeId(std::move(type)) {}

BM_OrderedItem::BM_OrderedItem(std::string type, std::string data, uint32_t order)
    : BM_SimpleItem(std::move(type), std::move(data)), orderInvId(order) {}

BM_OrderedItem::BM_OrderedItem(std::string type, uint32_t order)
    : BM_SimpleItem(std::move(type)), orderInvId(order) {}

std::string BM_OrderedItem::GetDebugInfo() const {
  return CoreGame::CompositeFormatter::Format("{0} Order: {1}", {TypeId(), orderInvId});
}

// Stricter than the base, so the result depends on which side asks: a simple "soup" accepts a
// "soup" ordered for 7, which itself rejects the simple one.
bool BM_OrderedItem::SameItem(const IBM_Item& item) const {
  const auto* ordered = dynamic_cast<const BM_OrderedItem*>(&item);
  return ordered != nullptr && ordered->orderInvId == orderInvId && ordered->TypeId() == TypeId();
}
