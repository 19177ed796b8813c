#pragma once
// Layers: names for the 32 object layers (SceneObject::Layer) beside their
// integer masks. The defaults name 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; scenes and the game may name
// the others. NameToLayer answers -1 for an unknown name, LayerToName ""
// for an unnamed or out-of-range layer; GetMask sets one bit per known name
// and ignores unknown ones. Each Runtime keeps its own names, starting from
// the defaults, and these read and write the current runtime's; outside
// every runtime one set of the process holds. Main thread only.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  using Names = std::array<std::string, kCount>;
  static Names DefaultNames();

  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // False (and nothing changes) for a layer out of range.
  static bool SetLayerName(int layer, std::string name);
  static int GetMask(std::initializer_list<std::string_view> names);
  static void ResetNames();

 private:
  // The current runtime's names, or the process's (defined with the
  // runtime, which knows which one is current).
  static Names& Current();
};

}  // namespace Engine
