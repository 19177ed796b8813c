#pragma once
// The game configs the local handlers and the offline transport run on;
// answering without them would be answering from nothing.
#include "core/Exceptions.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGameImpl {

inline const GameConfigsAccessor& LoadedGameConfigs() {
  const GameConfigsAccessor* configs = GameConfigsAccessor::Instance();
  if (configs == nullptr)
    throw CoreGame::NullReferenceException("No game configs are loaded.");
  return *configs;
}

}  // namespace CoreGameImpl
