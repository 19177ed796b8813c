/*
 * Shared lookups for the rules. The config getters build on Configs and turn a null pointer into
 * an exception, so callers get a reference they need not test. The document lookups scan their
 * lists from the front and return a pointer into the document, or null when nothing matches.
 */
#include "rules/RulesSupport.h"

#include <limits>
#include <memory>

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"

namespace CoreGameImpl::Requests::Handlers::RulesSupport {

const GameConfigsAccessor& Configs() {
  const GameConfigsAccessor* accessor = GameConfigsAccessor::Instance();
  if (accessor == nullptr)
    throw CoreGame::NullReferenceException("The game configs are not loaded.");
  return *accessor;
}

const config_game::ConfigGlobal& GlobalSettings() {
  const config_game::ConfigGlobal* global = Configs().GlobalSettings();
  if (global == nullptr)
    throw CoreGame::NullReferenceException("The game config 'global' is not loaded.");
  return *global;
}

const config_game::BoxesSettings& BoxesSettings() {
  const config_game::BoxesSettings* boxes = Configs().BoxesSettings();
  if (boxes == nullptr)
    throw CoreGame::NullReferenceException("The game config 'boxes' is not loaded.");
  return *boxes;
}

CoreGame::ILog& Log() {
  // Created on the first call and kept for the rest of the program, so the returned reference
  // stays usable.
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("HandlersUtils");
  return *log;
}

const pdata::TokenEntry* FindToken(const pdata::PDataGameBase& basePdata,
                                   std::string_view tokenTypeId) {
  if (!basePdata.has_tokens())
    return nullptr;
  for (const auto& entry : basePdata.tokens().actualtokens()) {
    if (entry.tokentypeid() == tokenTypeId)
      return &entry;
  }
  return nullptr;
}

pdata::TokenEntry* FindToken(pdata::PDataGameBase& basePdata, std::string_view tokenTypeId) {
  // Tested before mutable_tokens, which would create the message: a failed lookup must leave the
  // document as it was.
  if (!basePdata.has_tokens())
    return nullptr;
  for (auto& entry : *basePdata.mutable_tokens()->mutable_actualtokens()) {
    if (entry.tokentypeid() == tokenTypeId)
      return &entry;
  }
  return nullptr;
}

uint32_t TokenCount(const pdata::PDataGameBase& basePdata, std::string_view tokenTypeId) {
  const pdata::TokenEntry* entry = FindToken(basePdata, tokenTypeId);
  // A missing entry and an entry with count 0 look the same to the caller.
  return entry == nullptr ? 0 : entry->count();
}

const pdata::EnvObjEntry* FindPlacedObject(const pdata::PDataGameBase& basePdata,
                                           uint32_t envObjInvId) {
  if (!basePdata.has_environments())
    return nullptr;
  for (const auto& object : basePdata.environments().placedobjects()) {
    if (object.envobjinvid() == envObjInvId)
      return &object;
  }
  return nullptr;
}

pdata::EnvObjEntry* FindPlacedObject(pdata::PDataGameBase& basePdata, uint32_t envObjInvId) {
  // As in FindToken, the presence test keeps a mere search from adding an empty environments
  // message.
  if (!basePdata.has_environments())
    return nullptr;
  for (auto& object : *basePdata.mutable_environments()->mutable_placedobjects()) {
    if (object.envobjinvid() == envObjInvId)
      return &object;
  }
  return nullptr;
}

const pdata::EnvGridEntry* FindGrid(const pdata::PDataGameBase& basePdata, uint32_t gridInvId) {
  if (!basePdata.has_environments())
    return nullptr;
  for (const auto& grid : basePdata.environments().grids()) {
    if (grid.gridinvid() == gridInvId)
      return &grid;
  }
  return nullptr;
}

// Clamps instead of truncating: 4,294,967,296 gives 4,294,967,295, where a plain cast would give
// 0.
uint32_t Saturated(uint64_t value) {
  return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(value);
}

}  // namespace CoreGameImpl::Requests::Handlers::RulesSupport
