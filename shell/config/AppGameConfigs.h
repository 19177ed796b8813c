#pragma once
// AppGameConfigs: the cache of the game configs ("App/SingletonsData/
// AppGameConfigs"), for GameConfigsAccessor. See AppConfigsCacher.
#include "shell/config/AppConfigsCacher.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGame {

class AppGameConfigs final
    : public AppConfigsCacher<AppGameConfigs, CoreGameImpl::GameConfigsAccessor> {};

}  // namespace CoreGame
