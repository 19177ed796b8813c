#pragma once
// InputNavigator: the navigation keys (Tab unless the scene says otherwise)
// move the keyboard selection to the control below the selected one.
//
// It takes the event system when it starts (its first frame) and then, in
// each frame in which one of its keys went down: nothing is selected, or
// the selected object has no control: nothing. Otherwise the control below
// (Selectable::FindSelectableOnDown) becomes the selection; a text input
// field there first gets a click so that it starts editing. With nothing
// below, the event system's first selected object becomes the selection
// (nothing, when it has none). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace Engine {
class EventSystem;
}

class InputNavigator final : public Engine::Component {
 public:
  InputNavigator();
  void Describe(Engine::FieldVisitor& visitor) override;

  // Key codes (Engine::KeyCode values), tested in this order.
  std::vector<int32_t> NavigationKeys{static_cast<int32_t>(Engine::KeyCode::Tab)};

 protected:
  void OnFrameUpdate() override;

 private:
  void Navigate();

  Engine::EventSystem* system = nullptr;
  bool started = false;
  bool _keyDown = false;
};
