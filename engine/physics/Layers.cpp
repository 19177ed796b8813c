#include "engine/physics/Layers.h"

namespace Engine {

Layers::Names Layers::DefaultNames() {
  Names n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

int Layers::NameToLayer(std::string_view name) {
  if (name.empty())
    return -1;
  for (int i = 0; i < kCount; ++i)
    if (Current()[static_cast<size_t>(i)] == name)
      return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Current()[static_cast<size_t>(layer)] : empty;
}

bool Layers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount)
    return false;
  Current()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    const int l = NameToLayer(n);
    if (l >= 0)
      mask |= 1u << l;
  }
  return static_cast<int>(mask);
}

void Layers::ResetNames() {
  Current() = DefaultNames();
}

}  // namespace Engine
