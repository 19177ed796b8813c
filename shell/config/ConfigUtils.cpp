/*
 * Moves configs from the two caches into the two accessors in one fixed sequence; an exception
 * skips all later steps, the clearing of temporary data included.
 */
#include "shell/config/ConfigUtils.h"

#include "core/Exceptions.h"
#include "shell/config/AppClientConfigs.h"
#include "shell/config/AppGameConfigs.h"

namespace CoreGameImpl {

void ConfigUtils::InitAllConfigs(const std::vector<CoreGame::FreshConfigData>* freshGameConfigs) {
  if (freshGameConfigs != nullptr)
    CoreGame::AppGameConfigs::Instance().Init(*freshGameConfigs);
  CoreGame::AppClientConfigs::Instance().Init();
  GameConfigsAccessor* game = GameConfigsAccessor::Instance();
  ClientConfigsAccessor* client = ClientConfigsAccessor::Instance();
  // Tested before either accessor is filled, but after both caches were set up, so fresh configs
  // have already been handed over.
  if (game == nullptr || client == nullptr)
    throw CoreGame::NullReferenceException();
  game->Init(CoreGame::AppGameConfigs::Instance().ConfigsCache());
  client->Init(CoreGame::AppClientConfigs::Instance().ConfigsCache());
  client->CreateGameConfigsDependentData();
  game->ClearTempData();
  client->ClearTempData();
}

}  // namespace CoreGameImpl
