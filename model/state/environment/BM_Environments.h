#pragma once
// BM_Environments: the restaurant's layout from the document's
// Environments: the configured areas (made at construction, opened and
// closed by the document, never removed), the grids and the placed objects
// (made and removed with the document), the ids of the opened areas (in the
// order they opened, at the flush), and the styles model (made in Init).
//
// UpdateData: areas (existing only), grids, placed objects (made by
// BM_EnvObject::Create), then the styles. Reset changes nothing: the pass
// then closes the areas and drops the grids and objects.
// UpdateProductionObjects passes each production entry to its placed
// appliance ("Element with <id> not found." when no object has the id, or
// when it is no appliance).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/properties/EventedList.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"

namespace pdata {
class Environments;
class Production;
}  // namespace pdata

namespace GameModels {

class BM_EnvArea;
class BM_EnvGrid;
class BM_EnvObject;
class BM_EnvStyles;

class BM_Environments final : public CoreGame::UpdatableObject,
                              public CoreGame::IUpdatableObject<const pdata::Environments*> {
 public:
  using AreaMap =
      CoreGame::UpdatableDictionary<BM_Environments, std::string, std::shared_ptr<BM_EnvArea>>;
  using GridMap =
      CoreGame::UpdatableDictionary<BM_Environments, uint32_t, std::shared_ptr<BM_EnvGrid>>;
  using ObjectMap =
      CoreGame::UpdatableDictionary<BM_Environments, uint32_t, std::shared_ptr<BM_EnvObject>>;

  BM_Environments();
  ~BM_Environments() override;

  void Init();
  bool IsValidData(const pdata::Environments* const&) override { return true; }
  void UpdateData(const pdata::Environments* const& environments) override;
  bool Reset() override { return true; }
  void UpdateProductionObjects(const pdata::Production* production);

  AreaMap& Areas() { return areas; }
  GridMap& Grids() { return grids; }
  ObjectMap& ObjectsAll() { return objectsAll; }
  CoreGame::EventedList<BM_Environments, std::string>& OpenedAreaTypeIds() {
    return openedAreaTypeIds;
  }
  BM_EnvStyles* StylesModel() const { return stylesModel.get(); }

 protected:
  void OnDisposed() override;

 private:
  GridMap grids{this};
  AreaMap areas{this};
  ObjectMap objectsAll{this};
  CoreGame::EventedList<BM_Environments, std::string> openedAreaTypeIds{this};
  std::unique_ptr<BM_EnvStyles> stylesModel;
};

}  // namespace GameModels
