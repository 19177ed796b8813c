#pragma once
// View data lookups shared by UI sources through a using-declaration in
// their anonymous namespace.
#include <string>

#include "client_view_data/view_data_env_objects.pb.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace CoreGame::UiHelpers {

inline const client_view_data::ViewData_EnvObject& EnvObjectView(const std::string& typeId) {
  return CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(typeId);
}

}  // namespace CoreGame::UiHelpers
