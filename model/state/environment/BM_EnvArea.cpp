/*
 * Keeps an area's open state and grid list in step with the document and spreads game-logic tags
 * over those grids and the bordering wall faces. The area's own tag list is the source: the add
 * and remove methods change it and walk the grids known now, while the listeners set up in Init
 * and AddBorderingWall apply it to grids that come or change later. Grids are held by id and
 * looked up in the environments model at each use.
 */
#include "model/state/environment/BM_EnvArea.h"

#include <algorithm>

#include "config_game/config_env_areas.pb.h"
#include "pdata/environments.pb.h"

#include "core/helpers/StandardContainersExtension.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_Environments.h"

namespace GameModels {

BM_EnvArea::BM_EnvArea(std::string typeId, const config_game::EnvStructureType& config)
    : envAreaTypeId(std::move(typeId)),
      isOpened{false, this},
      openStateGridInvIds{this},
      staticData(&config),
      affectedByEvent{this} {}

BM_EnvArea::~BM_EnvArea() {
  KillLifeToken();
}

// An id the environments model lacks is an error, not a skip, so a grid must exist there before
// tags are spread to it.
BM_EnvGrid& BM_EnvArea::FindGrid(uint32_t gridInvId) {
  const auto& grids = GameModelsRoot::BaseRoot().EnvironmentsModel().Grids();
  return *CoreGame::StandardContainersExtension::Find(grids.Elements(), gridInvId);
}

void BM_EnvArea::Init() {
  // The first lot in config order whose reward extends this area wins; with no match the link
  // stays empty.
  for (const auto& lot : GameModelsRoot::BaseRoot().TradeLots().LotsInConfigOrder()) {
    if (lot->RewardList().ExtendAreaTypeId() == envAreaTypeId) {
      tradeLot = CoreGame::WeakRef<BM_TradeLot>(lot.get());
      break;
    }
  }
  using Collection = GridIdsList::Collection;
  openStateGridInvIds.AddedEvent().AddListener(WeakCallbacks(), [this](const Collection& added) {
    for (uint32_t gridInvId : added) {
      BM_EnvGrid& grid = FindGrid(gridInvId);
      for (const std::string& tag : gameLogicTags)
        grid.AddGameLogicTag(tag);
    }
  });
}

// Example: on an empty list, ids 4 and 5 are added and the area opens; a later entry with 4, 5 and
// 6 leaves the list at 4 and 5; an empty entry clears it and closes the area.
void BM_EnvArea::UpdateData(const pdata::EnvAreaEntry& entry) {
  if (entry.gridinvids().empty()) {
    openStateGridInvIds.Clear();
  } else if (openStateGridInvIds.Count() == 0) {
    for (uint32_t gridInvId : entry.gridinvids())
      openStateGridInvIds.Add(gridInvId);
  }
  isOpened.SetValue(!entry.gridinvids().empty());
}

bool BM_EnvArea::Reset() {
  isOpened.SetValue(false);
  openStateGridInvIds.Clear();
  return true;
}

void BM_EnvArea::AddBorderingWall(BM_EnvWall& wall, eEnvOrientation orientation) {
  WallGridProperty& face =
      orientation == eEnvOrientation::Negative ? wall.RearGridInvId() : wall.FrontGridInvId();
  // Kept as a plain pointer that the tag methods dereference later, so the wall must still exist
  // at those calls.
  wallsGridUidProperties.push_back(&face);
  face.ChangeEvent().AddListener(
      WeakCallbacks(),
      [this](WallGridProperty* gridId) {
        if (gameLogicTags.empty())
          return;
        // Id 0 means no grid on this face. Going from 7 to 9 tags grid 9 and untags 7; going from
        // 0 to 9 only tags 9.
        if (gridId->Value() != 0) {
          BM_EnvGrid& grid = FindGrid(gridId->Value());
          for (const std::string& tag : gameLogicTags)
            grid.AddGameLogicTag(tag);
        }
        if (gridId->PrevValue() != 0) {
          BM_EnvGrid& previous = FindGrid(gridId->PrevValue());
          for (const std::string& tag : gameLogicTags)
            previous.RemoveGameLogicTag(tag);
        }
      },
      false);
}

void BM_EnvArea::AddGameLogicTag(const std::string& tag) {
  // Recorded even when the area has no grids yet: the listeners read this list when grids arrive.
  gameLogicTags.push_back(tag);
  for (uint32_t gridInvId : openStateGridInvIds.Elements())
    FindGrid(gridInvId).AddGameLogicTag(tag);
  for (WallGridProperty* face : wallsGridUidProperties) {
    if (face->Value() != 0)
      FindGrid(face->Value()).AddGameLogicTag(tag);
  }
}

void BM_EnvArea::RemoveGameLogicTag(const std::string& tag) {
  auto it = std::find(gameLogicTags.begin(), gameLogicTags.end(), tag);
  // Erases one occurrence, so a tag added twice is still listed once after a single removal.
  if (it != gameLogicTags.end())
    gameLogicTags.erase(it);
  for (uint32_t gridInvId : openStateGridInvIds.Elements())
    FindGrid(gridInvId).RemoveGameLogicTag(tag);
  for (WallGridProperty* face : wallsGridUidProperties) {
    if (face->Value() != 0)
      FindGrid(face->Value()).RemoveGameLogicTag(tag);
  }
}

}  // namespace GameModels
