/*
 * Resolves a shop group's lot ids into entries against the root model's trade lots.
 */
#include "model/commerce/BM_GameShopGroup.h"

#include <google/protobuf/repeated_ptr_field.h>

#include "core/helpers/StandardContainersExtension.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_GameShopGroup::BM_GameShopGroup(
    const google::protobuf::RepeatedPtrField<std::string>& lotTypeIds) {
  // The trade lots must be filled before a group is built: ids are looked up here and not again
  // later.
  const auto& lots = GameModelsRoot::BaseRoot().TradeLots().Lots();
  for (const std::string& id : lotTypeIds)
    lotEntries.Emplace(id, BM_GameShopEntry(CoreGame::StandardContainersExtension::Find(lots, id)));
}

}  // namespace GameModels
