#pragma once
// UI_Widget_Content: the loadable visible part of a screen or widget. It is a
// widget itself that starts without the wish to show (the owner shows it),
// with two readiness flags the owner waits on (ready to show, ready to
// control, both true unless a content says otherwise) and the mark that it
// was closed the regular way (IsCorrectedShown). Main thread only.
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_Widget_Content : public UI_Widget {
 public:
  IFlag& IsReadyToShow() { return isReadyToShow; }
  IFlag& IsReadyToControl() { return isReadyToControl; }
  bool IsCorrectedShown() const { return isCorrectedShown; }
  void SetCorrectedShown(bool value) { isCorrectedShown = value; }
  bool IsActiveOnStart() const override { return false; }
  template <class E>
  void Init(const std::string& prefix, E type) {
    InitImpl(prefix, type);
  }

 protected:
  Flag isReadyToShow{true, this};
  Flag isReadyToControl{true, this};
  bool isCorrectedShown = true;
};

}  // namespace CoreGame
