#pragma once
// BM_Energy: what the energy widgets show: the energy amount (the "energy"
// valuable element, followed at once through its instant event), the
// maximum of the current beauty level (followed at the flush), the restore
// countdown, the visitor and idler tasks not yet accepted, and the prices of
// resetting the task generation.
//
// - Init: the "energy" element must exist; the entries "Regular" of
//   "Idlers", "Visitors" and "SpecialVisitors" must exist. Tasks already
//   waiting there are counted at once.
// - UpdateData (the root's pass): nothing without Energy; copies the
//   generation index and the restore start, and restarts the countdown
//   (start for RestoreDuration seconds; reset for a start of 0) only when
//   the restore start changed since the last flush; never with a restore
//   duration of 0.
// - UpdateMaxAmount(level): the grade's MaxEnergy, and the two reset prices
//   as the per-unit restore prices times that maximum (in 64 bits, capped at
//   the 32-bit count a price holds).
// Main thread only.
#include <cstdint>
#include <memory>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_PriceList_InGame;
class M_AbstractOperationData;

class BM_Energy final : public CoreGame::UpdatableObject {
 public:
  template <class T>
  using Prop = CoreGame::EventedProperty<BM_Energy, T>;
  template <class T>
  using IProp = CoreGame::IEventedProperty<BM_Energy, T>;
  using TaskPtr = std::shared_ptr<Base::Tasks::BM_Task>;

  BM_Energy();
  ~BM_Energy() override;

  void Init();
  void UpdateData(const pdata::PDataGameBase& document);
  void UpdateMaxAmount(uint32_t currentBeautyLvl);
  void OnTaskAdded(const TaskPtr& task);
  void OnTaskRemoved(const TaskPtr& task);
  M_AbstractOperationData& GetOperationData_ResetTaskGeneration_Default();
  M_AbstractOperationData& GetOperationData_ResetTaskGeneration_Special();

  IProp<int32_t>& Amount() { return amount; }
  IProp<uint32_t>& MaxAmount() { return maxAmount; }
  CoreGame::TimeStamp& RestoreCooldown() const { return *restoreCooldown; }
  uint32_t RestoreDuration() const { return restoreDuration; }
  IProp<int32_t>& NotAcceptedEnergyTasksCount() { return notAcceptedEnergyTasksCount; }
  BM_PriceList_InGame& FullResetGenerationPrice_DefaultQueue() const { return *fullResetDefault; }
  BM_PriceList_InGame& FullResetGenerationPrice_SpecialQueue() const { return *fullResetSpecial; }
  BM_PriceList_InGame& ResetGenerationPrice_DefaultQueue() const { return *resetDefault; }
  BM_PriceList_InGame& ResetGenerationPrice_SpecialQueue() const { return *resetSpecial; }

 protected:
  void OnDisposed() override;

 private:
  std::unique_ptr<CoreGame::TimeStamp> restoreCooldown;
  std::unique_ptr<BM_PriceList_InGame> resetDefault;
  std::unique_ptr<BM_PriceList_InGame> resetSpecial;
  Prop<int32_t> amount;
  Prop<uint32_t> maxAmount;
  Prop<uint32_t> startRestoreTime;
  Prop<uint32_t> generationIndex;
  Prop<int32_t> notAcceptedEnergyTasksCount;
  uint32_t restoreDuration = 0;
  std::unique_ptr<BM_PriceList_InGame> fullResetDefault;
  std::unique_ptr<BM_PriceList_InGame> fullResetSpecial;
};

}  // namespace GameModels
