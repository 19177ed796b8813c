#pragma once
// The icon and subject a sub-task card shows, by kind, from the resolved
// details entry and the views of the sub-task's target:
// - icon: IconName, else the target's small icon for the object kinds
//   (PlaceObjects, HasEnvObjects), the token kinds (SpendResources,
//   PayResources, HasResources, GetResources) and BuyLot (the first target
//   lot's content); always the token's for MakeRecipes and UsingIngridients
//   (the first listed token); nothing for Order and Wait; IconName for the
//   rest.
// - subject: the object's or the token's TextName for those kinds; BuyLot
//   TextName, else the content's name; "Account Level" / "Beauty Level"
//   shown as they stand; nothing for HasAreas, Order and Wait; TextName for
//   the rest.
// A view the kind reads but the caller lacks reads as empty.
#include <string>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tasks.pb.h"
#include "client_view_data/view_data_tokens.pb.h"

#include "schemas/view_rules/TaskCardSubTaskKinds.h"

namespace ViewRules {

struct SubTaskTargetViews {
  const client_view_data::ViewData_Token* Token = nullptr;
  const client_view_data::ViewData_EnvObject* Object = nullptr;
  std::string ContentIcon;  // BuyLot: the first target lot's content
  std::string ContentName;
};

struct SubTaskSubject {
  std::string Value;
  bool IsTextId = true;
};

std::string SubTaskCardIcon(const SubTaskKindInfo& kind,
                            const client_view_data::ViewData_SubTaskDetailsEntry* entry,
                            const SubTaskTargetViews& target);

SubTaskSubject SubTaskCardSubject(const SubTaskKindInfo& kind,
                                  const client_view_data::ViewData_SubTaskDetailsEntry* entry,
                                  const SubTaskTargetViews& target);

}  // namespace ViewRules
