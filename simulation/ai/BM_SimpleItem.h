#pragma once
// BM_SimpleItem: an item known by its token type id, with an optional data
// id naming its look in the AI items view data (looked up once, at
// construction, in ClientConfigsAccessor::AIItemsData(); none without an
// accessor or an entry). Same as any item of its type id, ordered ones
// included. Its debug text is its type id. BM_OrderedItem: an item made for
// one order (the order's game-cycle unique id); same only as an ordered item
// of that order and type; debug text "<type> Order: <order id>".
#include <cstdint>
#include <string>

#include "simulation/ai/IBM_Item.h"

class BM_SimpleItem : public IBM_Item {
 public:
  BM_SimpleItem(std::string typeId, std::string dataId);
  explicit BM_SimpleItem(std::string typeId);

  const std::string& TypeId() const override { return typeId; }
  const std::string& DataId() const override { return dataId; }
  const client_ai_data::AIData_Item* ViewData() const override { return viewData; }
  std::string GetDebugInfo() const override { return typeId; }
  bool SameItem(const IBM_Item& item) const override { return typeId == item.TypeId(); }

 private:
  std::string typeId;
  std::string dataId;
  const client_ai_data::AIData_Item* viewData = nullptr;
};

class BM_OrderedItem final : public BM_SimpleItem {
 public:
  BM_OrderedItem(std::string typeId, std::string dataId, uint32_t orderInvId);
  BM_OrderedItem(std::string typeId, uint32_t orderInvId);

  uint32_t OrderInvId() const { return orderInvId; }
  std::string GetDebugInfo() const override;
  bool SameItem(const IBM_Item& item) const override;

 private:
  uint32_t orderInvId;
};
