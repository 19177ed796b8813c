/*
 * Shows the inventory's spice boxes as models in fixed cells and turns a tap into taking a spice
 * for the recipe in hand. InitialPrepare builds the cells from the template's nodes and pairs them
 * with boxes in order; from then on a cell follows its box's token id, loading or dropping the
 * model as the id changes. Tap priority and tap handling use the same two steps:
 * GetSpicesForRecipe works out what is missing and FindBoxWithMissingSpice picks a box. The take
 * itself is a request, and the remaining count is shown only after it succeeds.
 */
#include "view/world/environment/V_EnvObject_SpiceStorage.h"

#include <algorithm>

#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "tavrel/tavrel.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Notifications.h"

namespace {

const client_view_data::ViewData_Token& SpiceViewData(const std::string& spiceId) {
  return CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(spiceId);
}

GameModels::BM_Inventory& Inventory() {
  return GameModels::GameModelsRoot::BaseRoot().Inventory();
}

// The callback record is reached through the handle, so it is disposed before the handle is
// released. With an empty handle this only resets the flag.
void Cancel(CoreGameImpl::ResourceManager::Handle<Engine::SceneObject>& loader, bool& loading) {
  if (loader)
    if (auto record = loader->CallbackRecord())
      record->Dispose();
  loader.reset();
  loading = false;
}

}  // namespace

// Cells.

V_EnvObject_SpiceStorage::SpiceBoxCell::SpiceBoxCell(Engine::SceneObject* holderNode)
    : holder(holderNode), loadCallbacks(std::make_unique<CoreGame::WeakCallbacksStorage>()) {}

// Only a pending load is dropped here, as its callback holds this cell. The model in the scene is
// removed by Clear.
V_EnvObject_SpiceStorage::SpiceBoxCell::~SpiceBoxCell() {
  Cancel(loader, loading);
}

void V_EnvObject_SpiceStorage::SpiceBoxCell::Init(CoreGame::WeakCallbacksStorage& storage,
                                                  GameModels::BM_InventorySpicesBox& spiceBox) {
  weakCallbacks = &storage;
  using IdArg = CoreGame::IEventedProperty<GameModels::BM_TokenCase, std::string>::EventArg;
  // The id listener lives in the owner's storage, while model loads use the cell's own, so
  // cancelling a load leaves the listener in place.
  spiceBox.RealStoredTokenTypeID().ChangeEvent().AddListener(
      storage,
      CoreGame::Callback<IdArg>(this, [this](IdArg changed) { UpdateView(changed->Value()); }),
      true);
}

// An empty id empties the cell. A repeat of "salt" keeps the present model or pending load, and a
// change from "salt" to "pepper" clears first, so two models never share the cell.
void V_EnvObject_SpiceStorage::SpiceBoxCell::UpdateView(const std::string& id) {
  if (id.empty()) {
    Clear();
    return;
  }
  if (!spiceTokenTypeId.empty()) {
    if (spiceTokenTypeId == id)
      return;
    Clear();
  }
  CreateBoxView(id);
}

void V_EnvObject_SpiceStorage::SpiceBoxCell::Clear() {
  // The pending load goes first, so the cell is not refilled after its model is destroyed. The id
  // is wiped last, which lets the same spice be loaded again later.
  Cancel(loader, loading);
  if (Engine::SceneObject* view = boxView.Target())
    Engine::Destroy(view);
  boxView = nullptr;
  spiceTokenTypeId.clear();
}

void V_EnvObject_SpiceStorage::SpiceBoxCell::CreateBoxView(const std::string& id) {
  const client_view_data::ViewData_Token& data = SpiceViewData(id);
  // Recorded before the path check and the load, so a repeated id returns early in UpdateView even
  // while loading or when the token has no scene prefab.
  spiceTokenTypeId = id;
  const std::string& path = data.prefabsdata().prefab_scene();
  if (path.empty())
    return;
  // Also tells whether the callback ran inside the call: if it did, the flag is false again
  // afterwards and the finished handle is not kept.
  loading = true;
  auto handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      path, *loadCallbacks,
      CoreGame::Callback<Engine::SceneObject*>(this,
                                               [this](Engine::SceneObject* box) {
                                                 loading = false;
                                                 loader.reset();
                                                 OnBoxLoaded(box);
                                               }),
      holder.Target());
  // A load served inside the call has already arrived.
  if (loading)
    loader = std::move(handle);
}

void V_EnvObject_SpiceStorage::SpiceBoxCell::OnBoxLoaded(Engine::SceneObject* box) {
  // A load that yields nothing leaves the id recorded, so the same id is not tried again until the
  // cell is cleared or given another.
  if (box == nullptr)
    return;
  boxView = CoreGame::WeakRef<Engine::SceneObject>(box);
  if (Engine::SceneObject* at = holder.Target())
    box->GetTransform().SetPosition(at->GetTransform().Position());
}

// The storage.

V_EnvObject_SpiceStorage::V_EnvObject_SpiceStorage() = default;

V_EnvObject_SpiceStorage::~V_EnvObject_SpiceStorage() {
  // Ended here while the cells and their callbacks still exist, since members are destroyed after
  // this body.
  KillLifeToken();
}

void V_EnvObject_SpiceStorage::Describe(Engine::FieldVisitor& v) {
  V_EnvObject::Describe(v);
  v.Field("spicesCountTip", spicesCountTip);
  v.Field("spiceBoxCells", spiceBoxCells);
}

void V_EnvObject_SpiceStorage::InitialPrepare() {
  V_EnvObject::InitialPrepare();
  // Both lists are emptied together because the number of bound boxes is the index of the next
  // free cell. Destroying old cells also cancels their loads.
  cells.clear();
  boundBoxes.clear();
  for (size_t i = 0; i < spiceBoxCells.Size(); ++i)
    cells.push_back(std::make_unique<SpiceBoxCell>(spiceBoxCells[i]));
  auto& boxes = Inventory().SpicesBoxes();
  for (const auto& box : boxes.Elements())
    if (box != nullptr)
      BindBox(*box);
  // A box that joins later is bound at once, not at the next reload.
  using Box = std::shared_ptr<GameModels::BM_InventorySpicesBox>;
  boxes.InstantAddedEvent().AddListener(WeakCallbacks(),
                                        CoreGame::Callback<Box>(this,
                                                                [this](Box box) {
                                                                  if (box != nullptr)
                                                                    BindBox(*box);
                                                                }),
                                        false);
}

void V_EnvObject_SpiceStorage::ClearBeforeDespawn() {
  // The cells are emptied but kept, so their pairing with the boxes is untouched.
  for (auto& cell : cells)
    cell->Clear();
  V_EnvObject::ClearBeforeDespawn();
}

void V_EnvObject_SpiceStorage::BindBox(GameModels::BM_InventorySpicesBox& box) {
  // A box reported twice would otherwise take a second cell.
  for (const auto& bound : boundBoxes)
    if (bound.Target() == &box)
      return;
  // Boxes beyond the number of cells get no model: with 4 cells the fifth is not shown. It can
  // still be used by a tap, which searches the inventory and not the cells.
  if (boundBoxes.size() >= cells.size())
    return;
  // The cell is chosen before the box is added to the list: with 2 boxes bound, the third gets
  // index 2. Swapping the two lines would skip a cell.
  SpiceBoxCell& cell = *cells[boundBoxes.size()];
  boundBoxes.emplace_back(&box);
  cell.Init(WeakCallbacks(), box);
}

// Subtracts prepared tokens from the recipe's special ingredients one for one: needing salt, salt
// and pepper with one salt prepared leaves salt and pepper. With no package the whole list is
// missing.
std::vector<std::string> V_EnvObject_SpiceStorage::GetSpicesForRecipe(
    const GameModels::BM_Recipe& recipe) {
  std::vector<std::string> missing = recipe.SortedSpecialIngridients();
  const auto& package = Inventory().TokenPackage().Value();
  if (package == nullptr)
    return missing;
  for (const std::string& prepared : package->SortedPreparedTokens()) {
    if (missing.empty())
      break;
    auto it = std::find(missing.begin(), missing.end(), prepared);
    // Erases a single occurrence, so a spice needed twice has to be prepared twice.
    if (it != missing.end())
      missing.erase(it);
  }
  return missing;
}

// Returns the first match in inventory order, not in the order of the missing list. Boxes without
// an id are skipped. The inventory keeps ownership of the result.
GameModels::BM_InventorySpicesBox* V_EnvObject_SpiceStorage::FindBoxWithMissingSpice(
    const std::vector<std::string>& missing) const {
  for (const auto& box : Inventory().SpicesBoxes().Elements()) {
    if (box == nullptr)
      continue;
    const std::string& spice = box->RealStoredTokenTypeID().Value();
    if (!spice.empty() && std::find(missing.begin(), missing.end(), spice) != missing.end())
      return box.get();
  }
  return nullptr;
}

int32_t V_EnvObject_SpiceStorage::GetTapPriority() const {
  IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  if (hand == nullptr || !hand->IsWidgetActive())
    return V_EnvObject::GetTapPriority();
  GameModels::BM_Recipe* recipe = hand->FixedRecipe();
  if (recipe == nullptr || !recipe->IsSpecial())
    return V_EnvObject::GetTapPriority();
  // Raised only when a tap would find a spice to take; in the other cases the base priority
  // stands.
  return FindBoxWithMissingSpice(GetSpicesForRecipe(*recipe)) != nullptr
             ? cSpiceTapPriority
             : V_EnvObject::GetTapPriority();
}

void V_EnvObject_SpiceStorage::OnTap() {
  V_EnvObject::OnTap();
  IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
  // An inactive hand counts as having no recipe, so the tap then opens the storage screen.
  GameModels::BM_Recipe* recipe =
      hand != nullptr && hand->IsWidgetActive() ? hand->FixedRecipe() : nullptr;
  if (recipe == nullptr) {
    if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
      ui->ShowScreen(CoreGame::eScreenType::SpiceStorage);
    return;
  }
  // An ordinary recipe yields an empty list and so ends in the same notice as a special one that
  // lacks nothing.
  const std::vector<std::string> missing =
      recipe->IsSpecial() ? GetSpicesForRecipe(*recipe) : std::vector<std::string>{};
  if (missing.empty()) {
    if (CoreGame::IUI_Notifications* notes = CoreGame::IUI_Notifications::Instance())
      notes->ShowTextNotification(Kelvra::Game::LocalizationManager::GetText(cNoSpicesInRecipeText),
                                  CoreGame::eNotificationStyleType::Notification_Default);
    return;
  }
  GameModels::BM_InventorySpicesBox* box = FindBoxWithMissingSpice(missing);
  // Something is missing but no box holds it. The hand is not null here, because the recipe came
  // from it.
  if (box == nullptr) {
    if (CoreGame::IUI_TipsWidget* tips = CoreGame::IUI_TipsWidget::FromUiManager())
      tips->ShowMessage_DontHaveSpices(hand->GetSpicesForBuy(), std::string(cTipsCharacterId));
    return;
  }
  tavrel::TakeSpicesWithHandRequest take;
  take.set_spiceboxinvid(box->BoxInvID());
  // One spice per tap, so a recipe lacking two needs two taps.
  take.set_count(1);
  // Copied now and captured by value, because the box may hold another id by the time the answer
  // arrives.
  std::string spice = box->RealStoredTokenTypeID().Value();
  auto request = GameModels::ModelRequester().Add(std::move(take));
  if (request != nullptr)
    request->CompleteEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<CoreGame::Requests::IRequest&>(
                             this, [this, spice](CoreGame::Requests::IRequest& done) {
                               OnTakeCompleted(done.IsSuccess(), spice);
                             }));
  // Plays as soon as the request is made, without waiting for its result.
  PlayAttention();
}

void V_EnvObject_SpiceStorage::PlayAttention() {
  if (StaticData() == nullptr)
    return;
  const std::string& name = StaticData()->ViewData().animdata().attentionanimname();
  if (name.empty())
    return;
  Engine::Transform* content = ChildContentTransform();
  if (IV_VisualController* controller =
          IV_VisualController::Find(content != nullptr ? &content->GetSceneObject() : nullptr))
    controller->Play(name, false);
}

void V_EnvObject_SpiceStorage::OnTakeCompleted(bool isSuccess, const std::string& spiceId) {
  if (!isSuccess)
    return;
  // Adds up all boxes with this spice, not just the one taken from: boxes of 3 and 2 show 5. If
  // none holds it any more, the tip shows 0.
  uint32_t left = 0;
  for (const auto& box : Inventory().SpicesBoxes().Elements())
    if (box != nullptr && box->RealStoredTokenTypeID().Value() == spiceId)
      left += box->TokensCount().Value();
  Engine::SceneObject* tipNode = spicesCountTip.Get();
  auto* tip =
      tipNode != nullptr ? tipNode->GetComponent<CoreGame::IUI_TextTipNotification>() : nullptr;
  if (tip == nullptr)
    return;
  // The number comes first, then the spice's localized name, as in "5 Salt".
  tip->MountData(std::to_string(left) + " " +
                 Kelvra::Game::LocalizationManager::GetText(SpiceViewData(spiceId).textname()));
}
