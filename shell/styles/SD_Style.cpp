/*
 * Keys each record by its own TypeId(), so one style holds a type once.
 */
#include "shell/styles/SD_Style.h"

#include "shell/styles/SD_EnvObject.h"

namespace CoreGameImpl {

void SD_Style::RegisterEnvObject(const SD_EnvObject& envObj) {
  envObjects.Add(envObj.TypeId(), envObj);
}

}  // namespace CoreGameImpl
