#pragma once
// DebugViewBase: one page of the developer overlay. The debug manager steps
// every registered view each frame (Update, then its triggers) and draws
// the shown ones in the GUI pass (Draw).
//
// Show(value): a value equal to the current one does nothing; otherwise it
// is stored, OnShow() or OnClose() runs, and then OnShowStateChange (if
// set) gets the view and the new value. Main thread only.
#include <functional>

#include "engine/gui/Gui.h"

namespace Sources::Debugs::Debugging {

class DebugViewBase {
 public:
  using ShowStateChange = std::function<void(DebugViewBase&, bool)>;

  virtual ~DebugViewBase() = default;

  bool Show() const { return show; }
  void Show(bool value);
  void SetOnShowStateChange(ShowStateChange callback) { OnShowStateChange = std::move(callback); }

  // A style whose normal background is plain white.
  static Engine::GuiStyle WhiteTexture();

  virtual bool DisableGameInput() const { return false; }
  virtual void OnShow() {}
  virtual void OnClose() {}
  virtual bool OpenTrigger() { return false; }
  virtual bool CloseTrigger() { return false; }
  virtual void Update() {}
  virtual void Draw() {}
  virtual void Release() {}

 private:
  bool show = false;
  ShowStateChange OnShowStateChange;
};

}  // namespace Sources::Debugs::Debugging
