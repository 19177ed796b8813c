#pragma once
// SD_Style: one decoration style: its id (its key in "view_data_styles"),
// its view record and the object types whose game record names it, keyed by
// object type id in the order they were filed. Built once per config load by
// SD_StylesDataContainer; read-only afterwards.
#include <string>
#include <string_view>

#include "client_view_data/view_data_styles.pb.h"

#include "shell/config/ConfigTable.h"

namespace CoreGameImpl {

class SD_EnvObject;

class SD_Style {
 public:
  SD_Style(std::string styleTypeId, client_view_data::ViewData_Style styleViewData)
      : styleTypeIdValue(std::move(styleTypeId)), viewData(std::move(styleViewData)) {}
  SD_Style(const SD_Style&) = delete;
  SD_Style& operator=(const SD_Style&) = delete;
  SD_Style(SD_Style&&) noexcept = default;

  const std::string& StyleTypeId() const { return styleTypeIdValue; }
  const client_view_data::ViewData_Style& ViewData() const { return viewData; }
  const ConfigTable<std::string, SD_EnvObject>& EnvObjects() const { return envObjects; }

  // Files an object type under the style; a type filed twice is a
  // DuplicateKeyException.
  void RegisterEnvObject(const SD_EnvObject& envObj);

 private:
  std::string styleTypeIdValue;
  client_view_data::ViewData_Style viewData;
  ConfigTable<std::string, SD_EnvObject> envObjects;
};

}  // namespace CoreGameImpl
