/*
 * Drives a shop or inventory placement from preview load to placement request. The constructor
 * reads the lot and starts the load, OnPreviewLoaded prepares the view and mounts it in the base
 * editor, and CreateHUD delays Ready until HUD and camera are done. The base keeps grid, cell and
 * turn, which CreateCompleteRequest copies into the message. The preview is held only through the
 * base's weak target, so each later step looks it up again and copes with its absence.
 */
#include "view/world/environment/V_EnvObjectEditor_Fake.h"

#include <exception>

#include "client_view_data/view_data_chests.pb.h"
#include "config_game/config_shop.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/commerce/ModelRequester.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"

namespace {

CoreGame::ILog& EnvObjectEditorFakeLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvObjectEditor");
  return *log;
}

// Throws before anything is loaded, so a lot of another kind leaves no preview behind.
const GameModels::BM_TradeLotContent_EnvObject& ObjectContent(GameModels::BM_TradeLot& lot) {
  const auto* content =
      dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lot.LotContent());
  if (content == nullptr)
    throw CoreGame::InvalidCastException("The placed lot " + lot.LotTypeId() +
                                         " does not give an object.");
  return *content;
}

}  // namespace

V_EnvObjectEditor_Fake::V_EnvObjectEditor_Fake(GameModels::BM_TradeLot& lot, bool inInventory)
    : hasInInventory(inInventory), tradeLot(&lot) {
  const GameModels::BM_TradeLotContent_EnvObject& content = ObjectContent(lot);
  canBeRotated =
      CoreGameImpl::ClientConfigsAccessor::IsRotatableGridType(content.StaticData().grouptype());
  // Must be set before the load starts: OnPreviewLoaded reads it and may run inside the Load call
  // below.
  targetStaticData = &content.TargetObjectViewData();
  const std::string& path = targetStaticData->ViewData().levelprefabname();
  try {
    // Completes inside the call while the app is loading, later otherwise.
    CoreGameImpl::ResourceManager::Load<V_EnvObject>(
        path, WeakCallbacks(),
        CoreGame::Callback<V_EnvObject*>([this](V_EnvObject* view) { OnPreviewLoaded(view); }));
  } catch (const std::exception& e) {
    // This runs inside the constructor, so IsCompleted can already be true when the new editor is
    // handed to its creator, who has to check it.
    EnvObjectEditorFakeLog().Error(
        "The preview of " + content.EnvObjTypeID() + " could not be loaded.", e);
    // Nothing to place: the shop comes back rather than wait for ever.
    Complete_Impl(false);
  }
}

V_EnvObjectEditor_Fake::~V_EnvObjectEditor_Fake() {
  // Killed first, so that a camera arrival from here on finds no editor and cannot call Ready on a
  // half-destroyed one.
  lifeToken.Kill();
  // Released unfinished: the preview has no model to go back to.
  if (!IsCompleted())
    DestroyPreview();
}

void V_EnvObjectEditor_Fake::OnPreviewLoaded(V_EnvObject* preview) {
  if (preview == nullptr) {
    EnvObjectEditorFakeLog().Error("The preview template " +
                                   targetStaticData->ViewData().levelprefabname() +
                                   " gave no V_EnvObject.");
    Complete_Impl(false);
    return;
  }
  // The run ended while the load was pending. This view was never mounted, so Target() does not
  // know it and DestroyPreview would miss it; it has to be destroyed here.
  if (IsCompleted()) {
    CoreGame::BaseUtils::Destroy(&preview->GetSceneObject());
    return;
  }
  preview->InitStatic(targetStaticData->TypeId(), *targetStaticData);
  if (BM_LevelManager::IsAlive())
    preview->GetSceneObject().SetParent(&BM_LevelManager::Instance().GetSceneObject(), false);
  MountModel(*preview);
}

void V_EnvObjectEditor_Fake::CreateHUD() {
  LoadHUD(TradeLot(), hasInInventory, [this] {
    V_EnvObject* preview = Target();
    CoreGame::CameraManager* cameras =
        CoreGame::CameraManager::IsAlive() ? &CoreGame::CameraManager::Instance() : nullptr;
    if (preview == nullptr || cameras == nullptr || !cameras->HasMovableSteering()) {
      Ready();
      return;
    }
    // The glide can outlast the editor, so its callback holds a weak reference instead of the raw
    // this.
    const CoreGame::WeakRef<V_EnvObjectEditor_Fake> self(this);
    cameras->MovableSteering().SmoothLookAt(preview->GetTransform(), true, [self] {
      if (V_EnvObjectEditor_Fake* editor = self.Target())
        editor->Ready();
    });
  });
}

std::shared_ptr<CoreGame::Requests::IRequest> V_EnvObjectEditor_Fake::CreateCompleteRequest() {
  V_EnvObject* preview = Target();
  V_EnvGrid* current = Grid();
  // Either one can be gone by the time the player confirms; without both there is no type or grid
  // to send, and the caller gets null.
  if (preview == nullptr || current == nullptr)
    return nullptr;
  tavrel::PlaceEnvObjRequest request;
  tavrel::PlaceEnvObjRequest::Entry& entry = *request.add_objects();
  // With the preview at cell (3, 5) and turn 1, the entry carries posx 3, posy 5 and rotation 1,
  // plus the grid's inventory id and the object type.
  entry.set_envgridinvid(current->GridInvID());
  entry.set_objecttypeid(preview->EnvObjectTypeId());
  entry.set_posx(positionOnGrid.x);
  entry.set_posy(positionOnGrid.y);
  entry.set_rotation(rotationOnGrid);
  return GameModels::ModelRequester().Add(std::move(request));
}

void V_EnvObjectEditor_Fake::OnCompleteEdit(bool isSuccess) {
  DestroyPreview();
  // After a success nextScreen keeps the value it had, Ovenry unless something else changed it.
  if (!isSuccess)
    nextScreen = CoreGame::eScreenType::Shop;
}

void V_EnvObjectEditor_Fake::DestroyPreview() {
  if (V_EnvObject* preview = Target())
    CoreGame::BaseUtils::Destroy(&preview->GetSceneObject());
}
