#pragma once
// BM_EnvArea: one configured area of the restaurant: opened while the
// document lists it with grids (an area missing from the document is
// closed by the pass and kept), the game-logic tags put on it (the type ids
// of the live events that affect it) and the event affecting it now.
#include <string>
#include <vector>

#include "config_game/config_env_areas.pb.h"
#include "pdata/environments.pb.h"

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_Event;

class BM_EnvArea final : public CoreGame::UpdatableObject,
                         public CoreGame::IUpdatableObject<pdata::EnvAreaEntry> {
 public:
  BM_EnvArea(std::string areaTypeId, const config_game::EnvStructureType& staticData);
  ~BM_EnvArea() override;

  const std::string& EnvAreaTypeId() const { return envAreaTypeId; }
  const config_game::EnvStructureType& StaticData() const { return *staticData; }
  CoreGame::IEventedProperty<BM_EnvArea, bool>& IsOpened() { return isOpened; }
  const std::vector<std::string>& GameLogicTags() const { return gameLogicTags; }
  CoreGame::IEventedProperty<BM_EnvArea, CoreGame::WeakRef<BM_Event>>& AffectedByEvent() {
    return affectedByEvent;
  }

  void Init() {}
  bool IsValidData(const pdata::EnvAreaEntry&) override { return true; }
  void UpdateData(const pdata::EnvAreaEntry& entry) override {
    isOpened.SetValue(entry.gridinvids_size() != 0);
  }
  bool Reset() override {
    isOpened.SetValue(false);
    return true;
  }

  void AddGameLogicTag(const std::string& tag) { gameLogicTags.push_back(tag); }
  void RemoveGameLogicTag(const std::string& tag);
  void UpdateAffectedEvent(BM_Event* event);

 private:
  std::string envAreaTypeId;
  const config_game::EnvStructureType* staticData;
  CoreGame::EventedProperty<BM_EnvArea, bool> isOpened{this};
  std::vector<std::string> gameLogicTags;
  CoreGame::EventedProperty<BM_EnvArea, CoreGame::WeakRef<BM_Event>> affectedByEvent{this};
};

}  // namespace GameModels
