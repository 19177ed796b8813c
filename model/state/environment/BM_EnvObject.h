#pragma once
// BM_EnvObject: one placed object of the restaurant (an EnvObjEntry), kept
// by the environment model under its EnvObjInvID. It adds what the views
// need: the joined type record (StaticData, re-resolved when the type id
// changes, as after a style change), evented position, rotation and parent
// grid, whether the editor may move or remove it, and whether every simple
// token its type requires is set (IsOpened).
//
// - Made by Create for a new id: a type the game config lacks is "Element
//   with <id> not found."; a type with neither Decor nor Prod details is
//   NotImplementedException; a type the client join lacks fails the same
//   way when StaticData is resolved.
// - CanMove follows the parent grid's IsStatic (deferred) unless the type is
//   non-movable; moving to grid 0 stops following the old grid.
// - CanRemove: not for a non-removable type, nor when one of the object's own
//   grids is static or holds an object that cannot be removed (recursively).
// - Reset answers false: an object whose entry left the document leaves the
//   model.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace CoreGameImpl {
class SD_EnvObject;
}  // namespace CoreGameImpl

namespace pdata {
class EnvObjEntry;
}  // namespace pdata

namespace GameModels {

class BM_EnvGrid;
class BM_TradeLot;

class BM_EnvObject : public CoreGame::UpdatableObject,
                     public CoreGame::IUpdatableObject<pdata::EnvObjEntry> {
 public:
  using GridPosition = std::pair<int32_t, int32_t>;
  template <class T>
  using IProp = CoreGame::IEventedProperty<BM_EnvObject, T>;

  ~BM_EnvObject() override;

  static std::shared_ptr<BM_EnvObject> Create(const pdata::EnvObjEntry& entry);

  IProp<std::string>& EnvObjTypeId() { return envObjTypeId; }
  uint32_t EnvObjInvId() const { return envObjInvId; }
  IProp<uint32_t>& ParentGridInvID() { return parentGridInvID; }
  const std::vector<uint32_t>& EnvGridInvIDs() const { return envGridInvIDs; }
  const CoreGameImpl::SD_EnvObject& StaticData() const { return *staticData; }
  IProp<GridPosition>& GridPos() { return gridPos; }
  IProp<int32_t>& Rotation() { return rotation; }
  IProp<bool>& CanMove() { return canMove; }
  IProp<bool>& IsOpened() { return isOpened; }
  const std::shared_ptr<BM_TradeLot>& TradeLotWithRequiredSimpleTokens() const {
    return tradeLotWithRequiredSimpleTokens;
  }

  virtual void Init();
  bool IsValidData(const pdata::EnvObjEntry&) override { return true; }
  void UpdateData(const pdata::EnvObjEntry& entry) override;
  bool Reset() override { return false; }

  void SetParentGrid(uint32_t gridInvId);
  bool CanRemove() const;

 protected:
  BM_EnvObject(const std::string& typeId, std::vector<uint32_t> gridInvIDs);

 private:
  void OnParentGridStatic(bool isStatic);

  CoreGame::EventedProperty<BM_EnvObject, std::string> envObjTypeId{};
  uint32_t envObjInvId = 0;
  CoreGame::EventedProperty<BM_EnvObject, uint32_t> parentGridInvID;
  std::vector<uint32_t> envGridInvIDs;
  const CoreGameImpl::SD_EnvObject* staticData = nullptr;
  CoreGame::EventedProperty<BM_EnvObject, GridPosition> gridPos;
  CoreGame::EventedProperty<BM_EnvObject, int32_t> rotation;
  CoreGame::EventedProperty<BM_EnvObject, bool> canMove{};
  CoreGame::EventedProperty<BM_EnvObject, bool> isOpened;
  std::shared_ptr<BM_TradeLot> tradeLotWithRequiredSimpleTokens;
  std::vector<std::string> missingSimpleTokens;
  CoreGame::WeakRef<BM_EnvGrid> parentGrid;
};

}  // namespace GameModels
