/*
 * Builds a placed object from its document entry and keeps it in step with three sources: later
 * entries, the inventory's simple tokens and the parent grid's static flag. The factory picks the
 * subclass from the type's details, and the base constructor resolves the type record before
 * anything else reads it. After that, entries arrive through UpdateData, while token and grid
 * changes arrive through callbacks tied to the object's life token. Removal is not cached but
 * worked out on request by walking the grids and objects of the environment model.
 */
#include "model/state/environment/BM_EnvObject.h"

#include <algorithm>

#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "pdata/environments.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject_Decor.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

// The details case of the config type, not the entry, decides the class. The entry supplies only
// the type id and the grids the object itself owns; position, rotation and parent grid stay at
// their defaults until UpdateData runs.
std::shared_ptr<BM_EnvObject> BM_EnvObject::Create(const pdata::EnvObjEntry& entry) {
  const config_game::EnvObjType& type =
      CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(entry.envobjtypeid());
  std::vector<uint32_t> grids(entry.gridinvids().begin(), entry.gridinvids().end());
  switch (type.Details_case()) {
    case config_game::EnvObjType::kProd:
      return std::make_shared<BM_EnvObject_Prod>(entry.envobjtypeid(), std::move(grids));
    case config_game::EnvObjType::kDecor:
      return std::make_shared<BM_EnvObject_Decor>(entry.envobjtypeid(), std::move(grids));
    default:
      throw CoreGame::NotImplementedException("Environment object '" + entry.envobjtypeid() +
                                              "' has neither Decor nor Prod details.");
  }
}

BM_EnvObject::BM_EnvObject(const std::string& typeId, std::vector<uint32_t> gridInvIDs)
    : parentGridInvID{this}, gridPos{this}, rotation{this}, isOpened{this} {
  using TypeArg = IProp<std::string>::EventArg;
  envObjTypeId.SetValue(typeId);
  // The listener is the only place that sets staticData, and the constructor dereferences it just
  // below, so this subscription must stay ahead of every use of the record. Later type changes in
  // UpdateData go through the same path.
  envObjTypeId.InstantChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<TypeArg>(this, [this](TypeArg changed) {
        staticData =
            &CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjects().Find(changed->Value());
      }));
  envGridInvIDs = std::move(gridInvIDs);

  const config_game::EnvObjType& type = staticData->ConfigData();
  canMove.SetValue(!type.isnonmovable());

  auto& available = GameModelsRoot::BmInventory().SimpleTokens().AvailableSimpleTokens();
  for (const std::string& name : type.requiredsimpletokens()) {
    // The callback keeps its own copy of the name because it can run long after this loop. A null
    // token means the requirement is unmet. With A and B required and only A missing, the list is
    // [A] and the object is closed; when A arrives the list empties and it opens.
    available.StartTrackValue(name, WeakCallbacks(),
                              CoreGame::Callback<std::shared_ptr<BM_SimpleToken>>(
                                  this, [this, name](std::shared_ptr<BM_SimpleToken> token) {
                                    auto it = std::find(missingSimpleTokens.begin(),
                                                        missingSimpleTokens.end(), name);
                                    if (token == nullptr) {
                                      // A name is listed at most once, so a repeated null report
                                      // cannot leave a second entry behind after the single erase
                                      // below.
                                      if (it == missingSimpleTokens.end())
                                        missingSimpleTokens.push_back(name);
                                    } else if (it != missingSimpleTokens.end()) {
                                      missingSimpleTokens.erase(it);
                                    }
                                    isOpened.SetValue(missingSimpleTokens.empty());
                                  }));
  }
  // Covers a type that requires no tokens: the loop above then never runs, and the empty list
  // opens the object.
  isOpened.SetValue(missingSimpleTokens.empty());
  // Virtual dispatch does not reach derived classes during base construction, so the qualified
  // call states that this version is the one that runs.
  BM_EnvObject::Init();
}

BM_EnvObject::~BM_EnvObject() {
  KillLifeToken();
}

void BM_EnvObject::Init() {
  const std::string& lotId = staticData->ConfigData().lottypeidwithrequiredsimpletokens();
  // An empty id means the type offers no lot for its required tokens, and the pointer stays null.
  if (!lotId.empty()) {
    tradeLotWithRequiredSimpleTokens = CoreGame::StandardContainersExtension::Find(
        GameModelsRoot::BaseRoot().TradeLots().Lots(), lotId);
  }
}

void BM_EnvObject::UpdateData(const pdata::EnvObjEntry& entry) {
  SetParentGrid(entry.parentgridinvid());
  // Setting the type id also re-resolves staticData through the constructor's listener.
  envObjTypeId.SetValue(entry.envobjtypeid());
  envObjInvId = entry.envobjinvid();
  gridPos.SetValue(GridPosition(entry.posx(), entry.posy()));
  rotation.SetValue(entry.rotation());
}

void BM_EnvObject::SetParentGrid(uint32_t gridInvId) {
  if (gridInvId == parentGridInvID.Value())
    return;
  // The old grid must be left while parentGrid still points to it; otherwise its static flag would
  // go on driving canMove after the move.
  if (BM_EnvGrid* old = parentGrid.Target())
    WeakCallbacks().ClearListeners(old->IsStatic().ChangeEvent());
  parentGridInvID.SetValue(gridInvId);
  if (gridInvId == 0) {
    parentGrid.Reset();
    return;
  }
  const auto& grids = GameModelsRoot::BaseRoot().EnvironmentsModel().Grids().Elements();
  auto it = grids.find(gridInvId);
  // An id without a grid in the model gives an empty reference, so no static flag is followed,
  // although the id itself is already published.
  parentGrid = it == grids.end() ? CoreGame::WeakRef<BM_EnvGrid>()
                                 : CoreGame::WeakRef<BM_EnvGrid>(it->second.get());
  if (BM_EnvGrid* grid = parentGrid.Target()) {
    using Arg = CoreGame::IEventedProperty<BM_EnvGrid, bool>::EventArg;
    grid->IsStatic().ChangeEvent().AddListener(WeakCallbacks(),
                                               CoreGame::Callback<Arg>(this, [this](Arg isStatic) {
                                                 OnParentGridStatic(isStatic->Value());
                                               }));
  }
}

void BM_EnvObject::OnParentGridStatic(bool isStatic) {
  // A non-movable type keeps the false set in the constructor, whatever its grid reports.
  if (!staticData->ConfigData().isnonmovable())
    canMove.SetValue(!isStatic);
}

bool BM_EnvObject::CanRemove() const {
  if (staticData->ConfigData().isnonremovable())
    return false;
  BM_Environments& environments = GameModelsRoot::BaseRoot().EnvironmentsModel();
  const auto& grids = environments.Grids().Elements();
  // An object that owns no grids skips this loop and is removable. Otherwise the check descends:
  // if a table owns grid 7 and a tray on grid 7 owns grid 9, a non-removable cup on grid 9 blocks
  // the tray and therefore the table.
  for (uint32_t childGrid : envGridInvIDs) {
    auto grid = grids.find(childGrid);
    if (grid != grids.end() && grid->second->IsStatic().Value())
      return false;
    for (const auto& [id, object] : environments.ObjectsAll().Elements()) {
      if (object->ParentGridInvID().Value() == childGrid && !object->CanRemove())
        return false;
    }
  }
  return true;
}

}  // namespace GameModels
