#pragma once
// BaseUtils::TryInitialize: the three-pass initialiser of game components.
//
// Three full walks over the same sequence, in sequence order: External_Create
// on each component not yet created, then External_Construct on each not yet
// constructed, then External_Init on each not yet inited. All creates come
// before any construct, all constructs before any init. An exception from a
// step stops the initialisation there and reaches the caller. Null entries
// are skipped.
#include <initializer_list>
#include <span>

#include "core/components/GameBehaviour.h"

namespace CoreGame {

class BaseUtils {
 public:
  static void TryInitialize(GameBehaviour& component) {
    GameBehaviour* one[] = {&component};
    TryInitialize(std::span<GameBehaviour* const>(one));
  }

  static void TryInitialize(std::span<GameBehaviour* const> components) {
    for (GameBehaviour* c : components)
      if (c != nullptr && !c->IsCreated()) c->External_Create();
    for (GameBehaviour* c : components)
      if (c != nullptr && !c->IsConstructed()) c->External_Construct();
    for (GameBehaviour* c : components)
      if (c != nullptr && !c->IsInited()) c->External_Init();
  }

  static void TryInitialize(std::initializer_list<GameBehaviour*> components) {
    TryInitialize(std::span<GameBehaviour* const>(components.begin(), components.size()));
  }
};

}  // namespace CoreGame
