#pragma once
// BM_Utils: model helpers that read the document last applied (kept by the
// root's pass, first step). CalculateCurrentBeauty is the rules' beauty of
// the placed objects; 0 before any document.
#include <cstdint>

#include "core/properties/UpdatableObject.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Utils final : public CoreGame::UpdatableObject {
 public:
  void UpdateData(const pdata::PDataGameBase& document) { lastDocument = &document; }
  int32_t CalculateCurrentBeauty() const;

 private:
  const pdata::PDataGameBase* lastDocument = nullptr;
};

}  // namespace GameModels
