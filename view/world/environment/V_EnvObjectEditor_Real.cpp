/*
 * Edits a placed object by moving its existing view while the model stays the reference for where
 * it belongs. The constructor copies grid, cell and turn from view and model into the base's
 * fields, and CreateCompleteRequest sends whatever those fields hold at the end. Every way back
 * goes through the model's current values: OnCancel also resets the editor's own fields, while
 * PutBackToModel touches only the view and its marks, and so works without an editor.
 */
#include "view/world/environment/V_EnvObjectEditor_Real.h"

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "model/commerce/ModelRequester.h"
#include "model/state/environment/BM_EnvObject.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"

V_EnvObjectEditor_Real::V_EnvObjectEditor_Real(V_EnvObject& view) {
  GameModels::BM_EnvObject* model = view.CurrentModel();
  if (model == nullptr)
    throw CoreGame::NullReferenceException("The edited object view has no model.");
  // The level's interaction objects are not built yet, so no user of one
  // can hold the removal back here.
  canBeRemoved = model->CanRemove();
  canChangeStyles = model->StaticData().StyledObjectsData() != nullptr;
  canBeRotated = CoreGameImpl::ClientConfigsAccessor::IsRotatableGridType(view.EnvGridGroupType());
  targetStaticData = view.StaticData();
  grid = CoreGame::WeakRef<V_EnvGrid>(view.ParentGrid());
  // Remembers the starting grid, since the base's grid reference changes as the object is dragged
  // to another one.
  defaultGrid = grid;
  const auto [x, y] = model->GridPos().Value();
  positionOnGrid = {x, y};
  rotationOnGrid = model->Rotation().Value();
  // Mounted last, when the permissions, grid, cell and turn are already filled in.
  MountModel(view);
}

V_EnvObjectEditor_Real::~V_EnvObjectEditor_Real() {
  if (IsCompleted())
    return;
  if (V_EnvObject* view = Target()) {
    // Position first, then edit mode off, so the view leaves edit mode already standing at its
    // model's place.
    PutBackToModel(*view, DefaultGrid());
    view->DisableEditMode();
  }
}

void V_EnvObjectEditor_Real::CreateHUD() {
  LoadHUD(nullptr, false, [this] { Ready(); });
}

std::shared_ptr<CoreGame::Requests::IRequest> V_EnvObjectEditor_Real::CreateCompleteRequest() {
  V_EnvObject* view = Target();
  V_EnvGrid* current = Grid();
  if (view == nullptr || current == nullptr || view->CurrentModel() == nullptr)
    return nullptr;
  tavrel::MoveEnvObjRequest request;
  tavrel::MoveEnvObjRequest::Entry& entry = *request.add_objects();
  entry.set_envgridinvid(current->GridInvID());
  entry.set_objectinvid(view->CurrentModel()->EnvObjInvId());
  entry.set_posx(positionOnGrid.x);
  entry.set_posy(positionOnGrid.y);
  entry.set_rotation(rotationOnGrid);
  std::shared_ptr<CoreGame::Requests::IRequest> sent =
      GameModels::ModelRequester().Add(std::move(request));
  // The editor is gone by the time the back end answers; the view itself
  // keeps the listener.
  CoreGame::WeakRef<V_EnvObject> weakView(view);
  // Copied into the listener by value as a weak reference: the listener must not touch this
  // editor, and the grid may be gone when the answer comes.
  CoreGame::WeakRef<V_EnvGrid> fallback = defaultGrid;
  sent->CompletedByServerEvent().AddListener(
      view->ListenerCallbacks(), [weakView, fallback](CoreGame::Requests::IRequest& answered) {
        if (answered.IsSuccess())
          return;
        if (V_EnvObject* moved = weakView.Target())
          PutBackToModel(*moved, fallback.Target());
      });
  return sent;
}

void V_EnvObjectEditor_Real::OnCancel() {
  V_EnvObject* view = Target();
  V_EnvGrid* home = DefaultGrid();
  if (view == nullptr || view->CurrentModel() == nullptr || home == nullptr)
    return;
  GameModels::BM_EnvObject& model = *view->CurrentModel();
  const int32_t rotation = model.Rotation().Value();
  const auto [x, y] = model.GridPos().Value();
  // The turn goes first because RealSizeOffset is read from the view just below, and the position
  // must be computed for the restored turn.
  view->UpdateRotation(rotation);
  const glm::vec3 position = home->FromGridPos({x, y}, view->RealSizeOffset());
  // The editor's fields follow the view home; otherwise Grid and PositionOnGrid would still report
  // the abandoned spot.
  grid = defaultGrid;
  positionOnGrid = {x, y};
  rotationOnGrid = rotation;
  view->ChangePosition(position, home, rotation, false);
}

void V_EnvObjectEditor_Real::OnCompleteEdit(bool isSuccess) {
  // After a success the view stays where the player left it; a later refusal is handled by the
  // listener set in CreateCompleteRequest.
  if (isSuccess)
    return;
  if (V_EnvObject* view = Target())
    PutBackToModel(*view, DefaultGrid());
}

void V_EnvObjectEditor_Real::PutBackToModel(V_EnvObject& view, V_EnvGrid* fallbackGrid) {
  GameModels::BM_EnvObject* model = view.CurrentModel();
  if (model == nullptr)
    return;
  V_EnvGrid* home = nullptr;
  // The model's own grid wins over the fallback: if the model names grid 7 and the editing began
  // on grid 4, the view goes to 7 as long as the manager finds it. The fallback serves only when
  // the manager is gone or knows no such grid.
  if (V_EnvManager::IsAlive())
    home = V_EnvManager::Instance().FindGrid(model->ParentGridInvID().Value());
  if (home == nullptr)
    home = fallbackGrid;
  // With no grid at all there is nothing to compute a position from, so view and marks stay as
  // they are.
  if (home == nullptr)
    return;
  const int32_t rotation = model->Rotation().Value();
  const auto [x, y] = model->GridPos().Value();
  view.UpdateRotation(rotation);
  view.ChangePosition(home->FromGridPos({x, y}, view.RealSizeOffset()), home, rotation, false);
  // Entering edit mode cleared the object's marks; a view that only went
  // back would leave its cells free for others.
  if (V_EnvManager::IsAlive())
    V_EnvManager::Instance().UpdateOccupiedMasksOnPositionChanged(&view, true);
}
