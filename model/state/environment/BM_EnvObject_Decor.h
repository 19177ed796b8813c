#pragma once
// BM_EnvObject_Decor: a placed decoration; nothing beyond BM_EnvObject.
#include "model/state/environment/BM_EnvObject.h"

namespace GameModels {

class BM_EnvObject_Decor final : public BM_EnvObject {
 public:
  BM_EnvObject_Decor(const std::string& typeId, std::vector<uint32_t> gridInvIDs)
      : BM_EnvObject(typeId, std::move(gridInvIDs)) {}
};

}  // namespace GameModels
