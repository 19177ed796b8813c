#pragma once
// AppClientConfigs: the cache of the client view-data configs
// ("App/SingletonsData/AppClientConfigs"), for ClientConfigsAccessor. The
// back end sends none of them: the cache holds the saved or shipped copies.
#include "shell/config/AppConfigsCacher.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace CoreGame {

class AppClientConfigs final
    : public AppConfigsCacher<AppClientConfigs, CoreGameImpl::ClientConfigsAccessor> {};

}  // namespace CoreGame
