#pragma once
// Layers: names for the 32 object layers (SceneObject::Layer) beside their
// integer masks. The defaults name 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; scenes and the game may name
// the others. NameToLayer answers -1 for an unknown name, LayerToName ""
// for an unnamed or out-of-range layer; GetMask sets one bit per known name
// and ignores unknown ones. Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
 public:
  static constexpr int kCount = 32;

  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // False (and nothing changes) for a layer out of range.
  static bool SetLayerName(int layer, std::string name);
  static int GetMask(std::initializer_list<std::string_view> names);
  static void ResetNames();
};

}  // namespace Engine
