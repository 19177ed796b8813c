#pragma once
// FakeHandShown: the shown flag of a fake cook's hand. Assigning it raises
// the fake's change event, as the real hand raises its own when it shows or
// hides, so a test that opens the fake hand reaches every listener at once.
#include "core/events/WeakEvent.h"

namespace WorldViewTest {

class FakeHandShown {
 public:
  FakeHandShown& operator=(bool value) {
    value_ = value;
    changed_.Invoke();
    return *this;
  }
  operator bool() const { return value_; }
  CoreGame::WeakEventArgs0& Changed() { return changed_; }

 private:
  bool value_ = false;
  CoreGame::WeakEventArgs0 changed_;
};

}  // namespace WorldViewTest
