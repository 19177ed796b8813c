#pragma once
// UI_SwipeElement<TData>: one of the two page elements of a swipe pager,
// reused for every page: MountData shows a page (CurrentData answers it),
// Clear forgets it. Its object carries the canvas group whose alpha the
// pager sets. Main thread only.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

template <class TData>
class UI_SwipeElement : public UI_Behaviour {
 public:
  Engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
  void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup = group; }

  virtual const TData& CurrentData() const = 0;
  virtual void SetCurrentData(const TData& data) = 0;
  virtual void MountData(const TData& data) = 0;
  virtual void Clear() = 0;

 protected:
  void OnConstructed() override {
    UI_Behaviour::OnConstructed();
    if (canvasGroup.Get() == nullptr)
      canvasGroup = GetSceneObject().template GetComponent<Engine::CanvasGroup>();
  }

 private:
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace CoreGame
