/*
 * Puts a tap handler on each gathered target and turns the first tap into a stored index plus an
 * event or a finish. The handlers are held weakly, so ClearPrev, shared by entry, tap and
 * disposal, skips those already gone.
 */
#include "view/cutscenes/actions/attention/CS_AddClickHandler.h"

#include "engine/scene/SceneManager.h"
#include "view/cutscenes/actions/base/CS_Utils.h"
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"

namespace CoreGame {

void CS_AddClickHandler::ClearPrev() {
  for (const auto& handler : handlers)
    if (V_DummyClickHandler* h = handler.Target())
      Engine::Destroy(h);
  handlers.clear();
  WeakCallbacks().Clear();
}

void CS_AddClickHandler::OnEnterImpl() {
  std::vector<Engine::SceneObject*> targets;
  CS_Utils::GatherObjects(targetSpecificObjects, targetArrayObjects, targets);
  ClearPrev();
  for (Engine::SceneObject* target : targets) {
    auto& handler = target->AddComponent<V_DummyClickHandler>();
    handler.Init(isOverwriteClickEvent.Get());
    const int32_t index = static_cast<int32_t>(handlers.size());
    handler.ClickEvent().AddListener(WeakCallbacks(), [this, index](IUI_TapHandler*) {
      // Stored before the event is sent, so whatever reacts to it can already read the index,
      // counted from 0.
      resultClickedObjectIdx.Set(index);
      ClearPrev();
      if (!onClickEvent.empty())
        SendEvent(onClickEvent);
      else if (IsEntered() && !IsFinished())
        Finish();
    });
    handlers.emplace_back(&handler);
  }
  if (!onClickEvent.empty())
    Finish();
}

void CS_AddClickHandler::OnDispose() {
  ClearPrev();
  CS_Action::OnDispose();
}

}  // namespace CoreGame
