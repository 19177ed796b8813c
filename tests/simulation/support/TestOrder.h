/*
 * An order whose id, portions, deadline and completion are plain public fields, set by the test
 * and read back through the order interface. It is weakly referenceable, and Kill ends that token
 * while the object itself stays alive.
 */
#pragma once
// TestOrder: an order of fake portions whose deadline and completion the
// test sets (id 7 unless the test sets another).
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/LifeToken.h"
#include "model/commerce/BM_RewardList.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/level/BM_Order_Fake.h"

namespace SimTest {

class TestOrder : public Engine::WeakReferenceable, public GameModels::IBM_Order {
 public:
  uint32_t OrderGameCycleUniqueId() const override { return id; }
  bool IsReal() const override { return false; }
  bool IsSpecial() const override { return false; }
  const GameModels::BM_RewardList& OrderRewardList() const override { return rewards; }
  // Null until DueIn has been called, which stands for an order without a deadline.
  CoreGame::TimeStamp* OrderCompleteTime() const override { return deadline.get(); }
  std::size_t OrderPortionsCount() const override { return portions.size(); }
  // Unchecked: `i` must be below OrderPortionsCount(). The order keeps ownership of the portion.
  GameModels::IBM_OrderTask* OrderPortionAt(std::size_t i) const override {
    return portions[i].get();
  }
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& OrderIsCompleted() override {
    return completed;
  }
  // Does nothing and never calls back.
  void TrySatisfy(GameModels::IBM_OrderTask&, uint32_t, SatisfyCallback) override {}
  std::string GetDebugInfo() const override { return "order"; }
  void Kill() { KillLifeToken(); }

  // Counts from the server time at the call. A second call replaces the stamp, so a pointer taken
  // from OrderCompleteTime() before it dangles.
  void DueIn(uint32_t seconds) {
    deadline =
        std::make_unique<CoreGame::TimeStamp>(CoreGame::TimeData::ServerUnixTimeNow(), seconds);
  }

  uint32_t id = 7;
  GameModels::BM_RewardList rewards;
  std::unique_ptr<CoreGame::TimeStamp> deadline;
  std::vector<std::unique_ptr<BM_OrderTask_Fake>> portions;
  CoreGame::EventedProperty<CoreGame::UpdatableObject, bool> completed{false, nullptr};
};

}  // namespace SimTest
