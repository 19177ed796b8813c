/*
 * Shows or hides the screen's attention mask in one step on entry.
 */
#include "view/cutscenes/actions/attention/CS_ShowAttentionMask.h"

#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

void CS_ShowAttentionMask::OnEnterImpl() {
  UI_AttentionMask& mask = UI_AttentionMask::Instance();
  if (isShow.Get()) {
    // The object and its V_Bounds are required only for showing; hiding works with `boundsObj`
    // unset.
    Engine::SceneObject* object = boundsObj.Get();
    ErrorChecker().IsNotNull(object);
    V_Bounds* bounds = object->GetComponent<V_Bounds>();
    ErrorChecker().IsNotNull(bounds);
    mask.ShowAttention(*bounds);
  } else {
    mask.HideAttention();
  }
  Finish();
}

}  // namespace CoreGame
