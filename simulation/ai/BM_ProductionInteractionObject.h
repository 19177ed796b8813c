#pragma once
// BM_ProductionInteractionObject: a production appliance, whose inventory
// is an endless supply of its one stored token: it holds and gives any
// count of an item of that type id (nothing is ever taken) and never takes
// anything in. Without a production view it stores nothing. Main thread
// only.
#include <memory>
#include <string>

#include "core/events/WeakRef.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IV_EnvObject_Prod.h"

class BM_ProductionInteractionObject : public BM_InteractionObject {
 public:
  ~BM_ProductionInteractionObject() override { KillLifeToken(); }

  // The production view: the one set here, else the placed object's view
  // (envObject) when it is one.
  void SetEnvObject(IV_EnvObject_Prod* view) {
    EnvObject_ = CoreGame::WeakRef<IV_EnvObject_Prod>(view);
  }
  IV_EnvObject_Prod* EnvObject() const;
  const std::string& StoredTokenTypeID() const;

  bool HasInInventory(const IBM_Item& item, uint32_t count) override;
  bool RemoveFromInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) override;
  void AddToInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) override;

 private:
  bool Stores(const IBM_Item& item) const;

  CoreGame::WeakRef<IV_EnvObject_Prod> EnvObject_;
};
