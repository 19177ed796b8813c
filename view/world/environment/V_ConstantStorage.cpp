/*
 * Maps layer names to numbers and single-bit masks through the engine's layer table. Each id or
 * mask accessor passes a Slot index to Id, directly or through Mask, and Id keeps one shared table
 * of resolved numbers, filled on its first call. Resolving can also write a name into the engine's
 * table, so a first query may change engine state.
 */
#include "view/world/environment/V_ConstantStorage.h"

#include <string>

#include "engine/physics/Layers.h"

namespace {

// Resolved numbers, in the order of LayerSlots().
struct ResolvedLayers {
  std::array<int, 13> ids{};
  ResolvedLayers() {
    const auto& slots = V_ConstantStorage::LayerSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
      int layer = Engine::Layers::NameToLayer(slots[i].name);
      // A missing name takes its default slot only if that slot is unnamed. If "Grid" is unknown
      // and slot 10 is free, slot 10 becomes "Grid"; if slot 10 bears another name, that name
      // stays and the id remains negative.
      if (layer < 0 && Engine::Layers::LayerToName(slots[i].defaultLayer).empty()) {
        Engine::Layers::SetLayerName(slots[i].defaultLayer, std::string(slots[i].name));
        layer = slots[i].defaultLayer;
      }
      ids[i] = layer;
    }
  }
};

int Id(size_t slot) {
  static ResolvedLayers resolved;
  // The names live in the current runtime's layer table: under a table that
  // no longer holds them (a new run's) they are resolved, and named, again.
  // The units' slot (1) is one the engine never names itself.
  const auto& units = V_ConstantStorage::LayerSlots()[1];
  // The sign test comes first so that LayerToName is not asked about a negative layer. While the
  // units' id is negative, each call resolves again.
  if (resolved.ids[1] < 0 || Engine::Layers::LayerToName(resolved.ids[1]) != units.name)
    resolved = ResolvedLayers();
  return resolved.ids[slot];
}

int Mask(size_t slot) {
  const int layer = Id(slot);
  // An unresolved layer gives an empty mask, since shifting by a negative count is undefined.
  // Layer 8 gives 1 << 8 = 256; the unsigned 1 keeps a shift by 31 well defined too.
  return layer < 0 ? 0 : static_cast<int>(1u << static_cast<unsigned>(layer));
}

// Each value indexes both LayerSlots() and the resolved ids, so the order here must match that
// table entry for entry. A new layer goes in at the same position in both, with the array sizes of
// 13 raised.
enum Slot : size_t {
  kUi,
  kUnits,
  kUnitsInteraction,
  kGrid,
  kGround,
  kEnvObject,
  kEnvObjectLowPriority,
  kEditObject,
  kShadows,
  kObjInsideCafe,
  kFastShadowOutside,
  kFastShadowInside,
  kUiOverlay,
};

}  // namespace

const std::array<V_ConstantStorage::LayerSlot, 13>& V_ConstantStorage::LayerSlots() {
  static constexpr std::array<LayerSlot, 13> slots{{
      {cUiLayerName, 5},
      {cUnitsLayerName, 8},
      {cUnitsInteractionLayerName, 9},
      {cGridLayerName, 10},
      {cGroundLayerName, 11},
      {cEnvObjectLayerName, 12},
      {cEnvObjectLowPriorityLayerName, 13},
      {cEditObjectLayerName, 14},
      {cShadowsLayerName, 15},
      {cObjInsideCafeLayerName, 16},
      {cFastShadow_OutsideLayerName, 17},
      {cFastShadow_InsideLayerName, 18},
      {cUiOverlayLayerName, 19},
  }};
  return slots;
}

int V_ConstantStorage::cUiLayerId() {
  return Id(kUi);
}
int V_ConstantStorage::cUnitsLayerId() {
  return Id(kUnits);
}
int V_ConstantStorage::cUnitsLayerMask() {
  return Mask(kUnits);
}
int V_ConstantStorage::cUnitsInteractionLayerId() {
  return Id(kUnitsInteraction);
}
int V_ConstantStorage::cUnitsInteractionLayerMask() {
  return Mask(kUnitsInteraction);
}
int V_ConstantStorage::cGridLayerMask() {
  return Mask(kGrid);
}
int V_ConstantStorage::cGroundLayerMask() {
  return Mask(kGround);
}
int V_ConstantStorage::cEnvObjectLayerId() {
  return Id(kEnvObject);
}
int V_ConstantStorage::cEnvObjectLayerMask() {
  return Mask(kEnvObject);
}
int V_ConstantStorage::cEnvObjectLowPriorityLayerId() {
  return Id(kEnvObjectLowPriority);
}
int V_ConstantStorage::cEnvObjectLowPriorityLayerMask() {
  return Mask(kEnvObjectLowPriority);
}
int V_ConstantStorage::cEditObjectLayerId() {
  return Id(kEditObject);
}
int V_ConstantStorage::cEditObjectLayerMask() {
  return Mask(kEditObject);
}
int V_ConstantStorage::cShadowsLayerId() {
  return Id(kShadows);
}
int V_ConstantStorage::cObjInsideCafeLayerId() {
  return Id(kObjInsideCafe);
}
int V_ConstantStorage::cFastShadow_OutsideLayerId() {
  return Id(kFastShadowOutside);
}
int V_ConstantStorage::cFastShadow_InsideLayerId() {
  return Id(kFastShadowInside);
}
int V_ConstantStorage::cUiOverlayLayerId() {
  return Id(kUiOverlay);
}
int V_ConstantStorage::cUiOverlayLayerMask() {
  return Mask(kUiOverlay);
}

// Compares resolved numbers, not default slots: if a scene already has "Shadow" at 20, then 20
// matches here and 15 does not.
bool V_ConstantStorage::IsShadowLayer(int layerId) {
  return layerId == cShadowsLayerId() || layerId == cFastShadow_InsideLayerId() ||
         layerId == cFastShadow_OutsideLayerId();
}
