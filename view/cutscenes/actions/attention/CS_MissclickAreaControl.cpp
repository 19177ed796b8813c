/*
 * Switches the attention mask's miss-click area on or off and turns its callback into a machine
 * event. The callback outlives the entry, since the action finishes while the area stays on.
 */
#include "view/cutscenes/actions/attention/CS_MissclickAreaControl.h"

#include <memory>
#include <vector>

#include "view/cutscenes/actions/base/CS_Utils.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

void CS_MissclickAreaControl::OnEnterImpl() {
  // Drops the callback of an earlier entry, even when this entry only switches the area off.
  WeakCallbacks().Clear();
  UI_AttentionMask& mask = UI_AttentionMask::Instance();
  if (!isActive.Get()) {
    mask.DisableMissclickArea();
    Finish();
    return;
  }
  V_Bounds* bounds = nullptr;
  if (Engine::SceneObject* object = clickableBounds.Get())
    bounds = object->GetComponent<V_Bounds>();
  std::vector<Engine::SceneObject*> ignore;
  CS_Utils::GatherObjects(ignoreSpecificObject, ignoreArrayObjects, ignore);
  // Shared, so copies of the callback see the same flag; each entry starts a new one and can send
  // once more.
  auto sent = std::make_shared<bool>(false);
  mask.EnableMissclickArea(bounds, ignore, WeakDelegateArgs0(WeakCallbacks(), [this, sent] {
                             if (*sent)
                               return;
                             *sent = true;
                             if (!missclickEvent.empty())
                               SendEvent(missclickEvent);
                           }));
  Finish();
}

void CS_MissclickAreaControl::OnDispose() {
  // An action that was never entered must not switch off an area set by another.
  if (EntryCount() > 0 && isActive.Get() && UI_AttentionMask::IsAlive())
    UI_AttentionMask::Instance().DisableMissclickArea();
  CS_Action::OnDispose();
}

}  // namespace CoreGame
