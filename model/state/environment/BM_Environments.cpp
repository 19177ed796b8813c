#include "model/state/environment/BM_Environments.h"

#include "pdata/environments.pb.h"
#include "pdata/production.pb.h"

#include "core/Exceptions.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_Environments::BM_Environments() {
  using Arg = CoreGame::IEventedProperty<BM_EnvArea, bool>::EventArg;
  for (const auto& [id, structure] :
       CoreGameImpl::GameConfigsAccessor::Instance()->EnvStructures()) {
    if (structure.has_walldetails())
      continue;  // walls are the environment's other share
    if (!structure.has_areadetails())
      throw CoreGame::NotImplementedException("Environment structure '" + id +
                                              "' has neither area nor wall details.");
    auto area = std::make_shared<BM_EnvArea>(id, structure);
    area->IsOpened().ChangeEvent().AddListener(
        WeakCallbacks(),
        CoreGame::Callback<Arg>(this,
                                [this, typeId = id](Arg opened) {
                                  if (opened->Value())
                                    openedAreaTypeIds.Add(typeId);
                                  else
                                    openedAreaTypeIds.Remove(typeId);
                                }),
        false);
    areas.Add(id, std::move(area));
  }
}

BM_Environments::~BM_Environments() {
  KillLifeToken();
}

void BM_Environments::Init() {
  stylesModel = std::make_unique<BM_EnvStyles>();
  for (const auto& [id, area] : areas.Elements())
    area->Init();
}

void BM_Environments::UpdateData(const pdata::Environments* const& environments) {
  const pdata::Environments& env = *environments;
  areas.UpdateDataNoCreate(env.areas(), [](const pdata::EnvAreaEntry& entry) -> const std::string& {
    return entry.areatypeid();
  });
  grids.UpdateData(
      env.grids(), [](const pdata::EnvGridEntry& entry) { return entry.gridinvid(); },
      [](const pdata::EnvGridEntry& entry) { return std::make_shared<BM_EnvGrid>(entry); });
  objectsAll.UpdateData(
      env.placedobjects(), [](const pdata::EnvObjEntry& entry) { return entry.envobjinvid(); },
      [](const pdata::EnvObjEntry& entry) { return BM_EnvObject::Create(entry); });
  if (stylesModel)
    stylesModel->UpdateData(env);
}

void BM_Environments::UpdateProductionObjects(const pdata::Production* production) {
  if (production == nullptr)
    return;
  for (const pdata::ProductionEntry& entry : production->list()) {
    auto it = objectsAll.Elements().find(entry.envobjinvid());
    auto* prod = it == objectsAll.Elements().end()
                     ? nullptr
                     : dynamic_cast<BM_EnvObject_Prod*>(it->second.get());
    if (prod == nullptr) {
      throw CoreGame::NullReferenceException("Element with " + std::to_string(entry.envobjinvid()) +
                                             " not found.");
    }
    prod->UpdateProduction(entry);
  }
}

void BM_Environments::OnDisposed() {
  if (stylesModel)
    stylesModel->Dispose();
}

}  // namespace GameModels
