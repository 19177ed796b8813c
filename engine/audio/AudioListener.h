#pragma once
// AudioListener: the ears of the scene, a component (usually on the camera
// rig). Enabled and active it hears; the sink (Audio) counts the listeners
// that hear and marks each posted event with whether one did.
// Main thread only.
#include "engine/scene/Component.h"

namespace Engine {

class AudioListener : public Component {
 public:
  ~AudioListener() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool counted_ = false;
};

}  // namespace Engine
