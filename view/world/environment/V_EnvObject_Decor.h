#pragma once
// The object kinds that add nothing to the placed object but their class
// (the environment manager lists views by exact class): plain decor and the
// menu, which takes no taps. The delivery and food-truck stands derive from
// the decor.
// The grid header: the base class names its grids by reference.
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"

class V_EnvObject_Decor : public V_EnvObject {};

class V_EnvObject_Menu : public V_EnvObject {
 public:
  bool IsReadyToTap() override { return false; }
};
