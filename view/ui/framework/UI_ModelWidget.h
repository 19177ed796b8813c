#pragma once
// UI_ModelWidget: the one shape of a widget that shows model values and
// outlives a desync reload (a wallet, a bar, a count, a button's badge). A
// reload destroys the model and the configs while the UI scene stays, so
// such a widget holds them only between a mount and its release:
//
// - MountModel(root) is the only place the widget takes anything of the
//   model or the configs. It subscribes through ModelCallbacks() and may
//   keep pointers it got there; it redraws from the model it is given.
// - ReleaseModel() drops every such pointer, reference and iterator (the
//   subscriptions through ModelCallbacks() have already ended).
// - PrepareWidget() wires what does not depend on the model (buttons);
//   a handler made there reads the model through what MountModel kept
//   (null while released) and never captures it.
//
// The widget mounts at its preparation when a model exists (a template
// loaded without a game mounts nothing), releases at each desync and mounts
// on the new model once that reload's main part has built it; a second
// desync before then releases nothing more and waits for the next loading.
// Its despawn releases and ends the following; so does its destruction.
// What the widget shows stays up while released. UI_ModelWidgetOf<Base>
// puts the shape on a widget base (a currency widget, a level bar); the
// preparation is final so that no subclass mounts outside it. Main thread
// only.
#include <functional>

#include "core/app/ModelFollower.h"
#include "core/events/WeakCallbacksStorage.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_Root;
}

namespace CoreGame {

// What the shape holds: mounts on the current model, releases at a desync
// and mounts on the next one. Usable alone by a component that cannot take
// the base class.
class UI_ModelMount {
 public:
  UI_ModelMount() = default;
  UI_ModelMount(const UI_ModelMount&) = delete;
  UI_ModelMount& operator=(const UI_ModelMount&) = delete;

  // Mounts at once when a model exists.
  void Start(std::function<void(GameModels::BM_Root&)> mount, std::function<void()> release);
  // Releases a mounted model and stops following.
  void Stop();
  bool IsMounted() const { return mounted; }
  WeakCallbacksStorage& Callbacks() { return follower.Callbacks(); }

 private:
  void Mount();
  void Release();

  std::function<void(GameModels::BM_Root&)> mountModel;
  std::function<void()> releaseModel;
  ModelFollower follower;
  bool mounted = false;
};

template <class Base>
class UI_ModelWidgetOf : public Base {
 public:
  bool IsModelMounted() const { return modelMount.IsMounted(); }

 protected:
  void InitialPrepare() final {
    Base::InitialPrepare();
    PrepareWidget();
    modelMount.Start([this](GameModels::BM_Root& root) { MountModel(root); },
                     [this] { ReleaseModel(); });
  }
  void ClearBeforeDespawn() override {
    modelMount.Stop();
    Base::ClearBeforeDespawn();
  }

  virtual void PrepareWidget() {}
  virtual void MountModel(GameModels::BM_Root& root) = 0;
  virtual void ReleaseModel() = 0;
  WeakCallbacksStorage& ModelCallbacks() { return modelMount.Callbacks(); }

 private:
  UI_ModelMount modelMount;
};

using UI_ModelWidget = UI_ModelWidgetOf<UI_Widget>;

}  // namespace CoreGame
