#pragma once
// BM_RecipesScreen: the recipe screen's model; it follows the productions
// through their events and holds nothing of its own yet.
#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_RecipesScreen final : public CoreGame::UpdatableObject {
 public:
  void Init() {}
};

}  // namespace GameModels
