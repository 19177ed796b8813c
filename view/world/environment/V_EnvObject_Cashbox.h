#pragma once
// V_EnvObject_Cashbox: the cash register. It loads its HUD (the global
// cash box HUD template, as a child at hudOffset) and feeds it the revenue
// waiting in the register: the uncompleted tasks of the entry "CashRegister"
// of the task group "PassiveRevenue" (a missing group or entry is the tasks
// model's lookup error).
//
// - The HUD shows while at least one revenue task waits and hides when none
//   does; it takes its revenue look when it shows.
// - Progress: waiting tasks / MaxCount of the flow grade's revenue template,
//   at most 1 (full when the grade has no template or a MaxCount of 0).
// - Number: the sum of the waiting tasks' "gold" rewards, as the wallet
//   writes gold.
// - Re-fed whenever a task joins or leaves the entry's accepted tasks (a
//   collected task leaves it).
// No HUD template configured: logged, the register works without a HUD.
// The register itself takes no taps; the HUD is its own tap target.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
// The grid header: the base class names its grids by reference.
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"

class IUI_CashboxHUD;
namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroupEntry;
}

class V_EnvObject_Cashbox : public V_EnvObject {
 public:
  static constexpr std::string_view cRevenueGroup = "PassiveRevenue";
  static constexpr std::string_view cRevenueEntry = "CashRegister";

  V_EnvObject_Cashbox();
  ~V_EnvObject_Cashbox() override;

  void MountData(GameModels::BM_EnvObject& model) override;

  Engine::SceneObject* HudObject() const { return hud.Target(); }
  // What the register holds now, as fed to the HUD.
  uint32_t WaitingTasks() const;
  float Progress() const;
  std::string RevenueText() const;

 private:
  IUI_CashboxHUD* Hud() const;
  void LoadHud();
  void UpdateHud();

  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> revenueEntry;
  CoreGame::WeakRef<Engine::SceneObject> hud;
  bool hudLoading = false;
};
