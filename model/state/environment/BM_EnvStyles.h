#pragma once
// BM_EnvStyles: the floor and wall styles and the one applied in each group,
// from the active style ids of the document (Environments.ActiveStyles, each
// the token type id of a style).
//
// - Construction needs the client's joined styles (StylesData): without
//   them it fails at once with "Default style 'it' not found in view data
//   'view_data_styles'." instead of a null read later.
// - An empty or absent id applies the group's default style; an id that no
//   style of the group carries (style data older than the back end's) also
//   applies the default, with the warning "Style '<id>' not found in view
//   data 'view_data_styles'; the default style is shown.".
// - UpdateData without ActiveStyles changes nothing; equal ids raise no
//   event.
// - ChangeLevelStyleOperationData: the operation "ChangeLevelStyleOperation"
//   (no create function): the style screen runs its change request through
//   it, so one style change runs at a time.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace pdata {
class Environments;
}

namespace GameModels {

class BM_EnvLevelStylesGroup;
class M_AbstractOperationData;

class BM_EnvStyles final : public CoreGame::UpdatableObject {
 public:
  using OptionalId = std::optional<std::string>;

  BM_EnvStyles();
  ~BM_EnvStyles() override;

  BM_EnvLevelStylesGroup& FloorStyles() const { return *floorStyles; }
  BM_EnvLevelStylesGroup& WallStyles() const { return *wallStyles; }
  M_AbstractOperationData& ChangeLevelStyleOperationData() const {
    return *changeLevelStyleOperation;
  }

  void UpdateData(const pdata::Environments& envPdata);

 protected:
  void OnDisposed() override;

 private:
  void ApplyActive(bool floor, const OptionalId& id);

  CoreGame::EventedProperty<BM_EnvStyles, OptionalId> activeFloorStyleId{};
  CoreGame::EventedProperty<BM_EnvStyles, OptionalId> activeWallStyleId{};
  std::unique_ptr<BM_EnvLevelStylesGroup> floorStyles;
  std::unique_ptr<BM_EnvLevelStylesGroup> wallStyles;
  M_AbstractOperationData* changeLevelStyleOperation = nullptr;
};

}  // namespace GameModels
