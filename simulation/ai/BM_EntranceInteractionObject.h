#pragma once
// BM_EntranceInteractionObject: a way into a level area. It names the user
// groups that may pass it; an area admits exactly the groups of its
// entrances. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "simulation/ai/BM_InteractionObject.h"

class BM_EntranceInteractionObject : public BM_InteractionObject {
 public:
  ~BM_EntranceInteractionObject() override { KillLifeToken(); }
  void Describe(Engine::FieldVisitor& v) override {
    BM_InteractionObject::Describe(v);
    v.Field("availableForUsersGroupTypeId", availableForUsersGroupTypeId);
  }

  const std::vector<std::string>& AvailableForUsersGroupTypeId() const {
    return availableForUsersGroupTypeId;
  }

  // Set in the scene.
  std::vector<std::string> availableForUsersGroupTypeId;
};
