#pragma once
// V_EnvObjectEditor_Real: edits an object that already stands in the
// restaurant. Confirming sends a MoveEnvObjRequest, removing a
// RemoveEnvObjRequest. The view goes back where the model has the object
// (grid, cell and turn) on a cancel and on any end without success (a move
// or removal the rules refuse), and also when the back end refuses a move
// the prediction had accepted; its occupied marks follow it back. The
// editor is ready once its HUD is mounted. Main thread only.
#include "core/events/WeakRef.h"
#include "view/world/environment/V_EnvObjectEditor.h"

class V_EnvObjectEditor_Real final : public V_EnvObjectEditor {
 public:
  // `view` must show a model object (NullReferenceException otherwise).
  explicit V_EnvObjectEditor_Real(V_EnvObject& view);
  // Released unfinished (its cancel refused): the view goes back and leaves
  // edit mode rather than stay picked up.
  ~V_EnvObjectEditor_Real() override;

  V_EnvGrid* DefaultGrid() const { return defaultGrid.Target(); }

  // Puts `view` where its model stands now, with its occupied marks.
  static void PutBackToModel(V_EnvObject& view, V_EnvGrid* fallbackGrid);

 protected:
  void OnCancel() override;
  void OnCompleteEdit(bool isSuccess) override;
  void CreateHUD() override;
  std::shared_ptr<CoreGame::Requests::IRequest> CreateCompleteRequest() override;

 private:
  CoreGame::WeakRef<V_EnvGrid> defaultGrid;
};
