#pragma once
// Small lookups the rule groups of HandlersUtils share: the current game
// config accessor (a rule run without one is a clear error, not a null
// dereference), its single records, the rules' logger, and the first entry
// of a list by key. Internal to rules/.
#include <cstdint>
#include <string>
#include <string_view>

#include "config_game/config_boxes.pb.h"
#include "config_game/config_game.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/logging/ILog.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGameImpl::Requests::Handlers::RulesSupport {

// Raises NullReferenceException while no accessor exists.
const GameConfigsAccessor& Configs();
// Raise NullReferenceException while the record is not loaded.
const config_game::ConfigGlobal& GlobalSettings();
const config_game::BoxesSettings& BoxesSettings();

// The "HandlersUtils" logger.
CoreGame::ILog& Log();

// The first token entry of the id, or null.
const pdata::TokenEntry* FindToken(const pdata::PDataGameBase& basePdata,
                                   std::string_view tokenTypeId);
pdata::TokenEntry* FindToken(pdata::PDataGameBase& basePdata, std::string_view tokenTypeId);
uint32_t TokenCount(const pdata::PDataGameBase& basePdata, std::string_view tokenTypeId);

// The first placed object or grid with the id, or null.
const pdata::EnvObjEntry* FindPlacedObject(const pdata::PDataGameBase& basePdata,
                                           uint32_t envObjInvId);
pdata::EnvObjEntry* FindPlacedObject(pdata::PDataGameBase& basePdata, uint32_t envObjInvId);
const pdata::EnvGridEntry* FindGrid(const pdata::PDataGameBase& basePdata, uint32_t gridInvId);

// A uint64 count held to the uint32 range.
uint32_t Saturated(uint64_t value);

}  // namespace CoreGameImpl::Requests::Handlers::RulesSupport
