/*
 * Holds the one model holder in a function-local static slot and passes initialisation, document
 * updates, post-update and disposal on to the BM_Root inside it. Creation fills the slot first and
 * initialises second. Teardown disposes first and empties the slot second, so Instance still finds
 * the holder during both phases.
 */
#include "model/state/GameModelsRoot.h"

#include "core/Exceptions.h"
#include "model/state/BM_Root.h"

namespace GameModels {

GameModelsRoot::GameModelsRoot(Key) : baseModelRoot{this} {}

GameModelsRoot::~GameModelsRoot() {
  KillLifeToken();
}

std::unique_ptr<GameModelsRoot>& GameModelsRoot::Slot() {
  static std::unique_ptr<GameModelsRoot> instance;
  return instance;
}

GameModelsRoot* GameModelsRoot::Instance() {
  return Slot().get();
}

GameModelsRoot& GameModelsRoot::CreateInstance() {
  if (Slot())
    throw CoreGame::NotImplementedException("The game model already exists.");
  auto holder = std::make_unique<GameModelsRoot>(Key{});
  GameModelsRoot& ref = *holder;
  // Init of a model may call BaseRoot, as BM_EnvArea::Init does; with the slot still empty that
  // call would throw.
  Slot() = std::move(holder);
  ref.Init();
  return ref;
}

void GameModelsRoot::DestroyInstance() {
  std::unique_ptr<GameModelsRoot>& slot = Slot();
  if (!slot)
    return;
  slot->Dispose();
  // Instance reads empty before the objects go.
  std::unique_ptr<GameModelsRoot> gone = std::move(slot);
  gone.reset();
}

BM_Root& GameModelsRoot::BaseRoot() {
  GameModelsRoot* holder = Instance();
  if (holder == nullptr || !holder->baseModelRoot.Value())
    throw CoreGame::NullReferenceException("The game model is not created.");
  return *holder->baseModelRoot.Value();
}

BM_Inventory& GameModelsRoot::BmInventory() {
  return BaseRoot().Inventory();
}

void GameModelsRoot::Init() {
  baseModelRoot->Init();
}

void GameModelsRoot::UpdateData(const pdata::PDataGameBase* basePdata) {
  // Stored before the root gets it, so a model that reads LastApplyedPdata during its update sees
  // the new document.
  lastApplyedPdata = basePdata;
  baseModelRoot.UpdateData(basePdata);
}

void GameModelsRoot::PostUpdate() {
  baseModelRoot->PostUpdate();
}

void GameModelsRoot::OnDisposed() {
  baseModelRoot.Dispose();
}

}  // namespace GameModels
