#pragma once
// IBM_LevelArea: a level area as the AI reaches it (the area itself lives in
// the level folder, above the AI). Objects, interactions and entrance
// actions ask it whether a user group may use it and move characters in and
// out. Held weakly: the area exposes its life token.
#include <string>

#include "engine/scene/LifeToken.h"

class IBM_Character;

class IBM_LevelArea {
 public:
  virtual ~IBM_LevelArea() = default;
  virtual const Engine::LifeToken& GetLifeToken() const = 0;

  // The area's scene object's name (debug texts).
  virtual const std::string& AreaName() const = 0;
  // The group is among the groups the area's entrances admit.
  virtual bool IsAvailableForUse(const std::string& userGroupTypeId) const = 0;
  // False when the group may not use the area or its places for the
  // character's type are all taken; true at once when already inside.
  virtual bool TryComeIn(IBM_Character& character) = 0;
  void ComeIn(IBM_Character& character) { (void)TryComeIn(character); }
  // Admits without any check (nothing when already inside).
  virtual void ForceComeIn(IBM_Character& character) = 0;
  // Leaves the area for the level's outside list; always true.
  virtual bool GoOut(IBM_Character& character) = 0;
  // Leaves the area without joining the outside list.
  virtual void ClearCharacter(IBM_Character& character) = 0;
};
