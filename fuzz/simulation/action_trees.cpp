// Action trees from outside text, through the trees' own closed registry:
// the reader fills the map or throws a StaticDataError, never anything else,
// and every node it builds holds only tree nodes and action data (a "$type"
// can't put another class where the tree declares one).
#include <cstddef>
#include <cstdint>

#include "engine/assets/StaticDataReader.h"
#include "fuzz/support/FuzzCheck.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/SD_InteractionAction.h"

using FuzzSupport::Check;
using namespace GameModels::Base::Level::AI::Behaviours::StaticData;

namespace {

void CheckNode(const SD_ActionTree& node) {
  if (node.ActionInfo)
    Check(dynamic_cast<const SD_Action*>(node.ActionInfo.Get()) != nullptr, "an action");
  if (node.SuccessfulResultNextAction)
    CheckNode(*node.SuccessfulResultNextAction);
  if (node.FailedResultNextAction)
    CheckNode(*node.FailedResultNextAction);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto trees = Engine::StaticDataReader(SD_ActionTreesData::Registry())
                           .ReadMap<SD_ActionTree>(FuzzSupport::Text(data, size));
    for (const auto& [id, tree] : trees.RawEntries()) {
      const auto* node = dynamic_cast<const SD_ActionTree*>(tree.get());
      Check(node != nullptr, "a root is a tree node");
      CheckNode(*node);
    }
  } catch (const Engine::StaticDataError&) {
  }
  return 0;
}
