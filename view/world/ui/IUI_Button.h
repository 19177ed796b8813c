#pragma once
// IUI_Button: the system button of the UI layer, as the world view sees it.
// The UI layer's UI_Button (a component) implements it; editor fields that
// name one hold the component, and users reach this face by a cast.
// ClickEvent is a weak event raised when the button is tapped, with the
// button as its argument. Main thread only.
#include "core/events/IWeakEvent.h"

namespace CoreGame {

class IUI_Button {
 public:
  virtual ~IUI_Button() = default;
  virtual IWeakEventArgs1<IUI_Button*>& ClickEvent() = 0;
};

}  // namespace CoreGame
