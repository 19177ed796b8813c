#pragma once
// V_EntityPropertiesSnapShot: the saved local state of a scene node that UI
// tween animations return to and widgets restore. It is the core record
// (anchored or local position, local rotation, local scale, alpha) under the
// name the view code uses; there is one record, not two.
#include "core/helpers/V_GoPropertiesSnapShot.h"

namespace CoreGame {

using V_EntityPropertiesSnapShot = V_GoPropertiesSnapShot;

}  // namespace CoreGame
