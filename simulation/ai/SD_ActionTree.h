#pragma once
// SD_ActionTree: one node of an action tree: its action, and the nodes that
// follow a successful and a failed outcome. Nodes nest and are never
// shared, so a tree is finite and has no cycles; a missing next node ends
// the walk.
#include "engine/assets/StaticDataObject.h"
#include "engine/scene/FieldVisitor.h"
#include "simulation/ai/AIEnums.h"
#include "simulation/ai/SD_Action.h"

namespace GameModels::Base::Level::AI::Behaviours::StaticData {

class SD_ActionTree : public Engine::StaticDataObject {
 public:
  Engine::DataPtr<SD_Action> ActionInfo;
  Engine::DataPtr<SD_ActionTree> SuccessfulResultNextAction;
  Engine::DataPtr<SD_ActionTree> FailedResultNextAction;

  // The node the walk moves to when this node's action finished with
  // `result`; null ends the walk.
  const SD_ActionTree* Next(eResult result) const {
    return result == eResult::Successful ? SuccessfulResultNextAction.Get()
                                         : FailedResultNextAction.Get();
  }

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("ActionInfo", ActionInfo);
    v.Field("SuccessfulResultNextAction", SuccessfulResultNextAction);
    v.Field("FailedResultNextAction", FailedResultNextAction);
  }
};

}  // namespace GameModels::Base::Level::AI::Behaviours::StaticData
