#pragma once
// V_EnvAreasStateDependObject: base of level parts that change with the set
// of opened areas. Once every required simple token is set (an empty list
// at once; each later report of them set starts again, ending the earlier
// subscriptions) it follows the model's opened-area list; IsDependActive
// tells whether the list matches `areasMask`, and OnDependStatusChanged
// runs after each flip (once per flip, not per list change).
//
// The opened-areas listeners are called at subscription only when some area
// is already open, so an empty or closed-only mask stays inactive until the
// opened areas first change, though it would match at once. Kept: the level
// data relies on it.
//
// The level's scene outlives a desync reload: the old model's areas are let
// go of at the desync and the new model's tokens start it again once the
// reload's main part has built it; the status then flips only if the new
// model's areas differ.
//
// Scene data writes the mask as texts: "<area>" must be opened, "!<area>"
// must be closed. Main thread only.
#include <string>
#include <vector>

#include "core/app/ModelFollower.h"
#include "core/components/GameBehaviour.h"

struct V_EnvDependFromAreaEntry {
  std::string AreaTypeId;
  bool IsOpened = true;
};

class V_EnvAreasStateDependObject : public CoreGame::GameBehaviour {
 public:
  V_EnvAreasStateDependObject();
  ~V_EnvAreasStateDependObject() override;

  const std::vector<V_EnvDependFromAreaEntry>& AreasMask() const { return areasMask; }
  bool IsDependActive() const { return isDependActive; }
  void InitRequiredSimpleTokens(std::vector<std::string> tokens) {
    requiredSimpleTokens = std::move(tokens);
  }
  const std::vector<std::string>& RequiredSimpleTokens() const { return requiredSimpleTokens; }
  bool IsOpenedAreasEqualMask(const std::vector<std::string>& openedAreaTypeIds) const;

  virtual void Init();
  virtual void OnDependStatusChanged() = 0;

  void Describe(Engine::FieldVisitor& v) override;

  // Scene value.
  std::vector<std::string> areasMaskTexts;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  // Subscriptions of the current start; cleared when Init starts again.
  CoreGame::WeakCallbacksStorage& DependCallbacks() { return dependCallbacks; }
  // Before the base's Init: this start follows a reload's new model.
  bool StartsOnNewModel() const { return startsOnNewModel; }

 private:
  void UpdateStatus();

  std::vector<V_EnvDependFromAreaEntry> areasMask;
  bool isDependActive = false;
  std::vector<std::string> requiredSimpleTokens;
  CoreGame::ModelFollower modelFollower;
  CoreGame::WeakCallbacksStorage dependCallbacks;
  bool startsOnNewModel = false;
};
