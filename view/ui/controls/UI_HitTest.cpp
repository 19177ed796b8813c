/*
 * Passes taps of the referenced gesture on to tapEvent. The gesture pointer and listener handle
 * are stored at subscription, so that removal addresses the same gesture even if the reference has
 * changed or emptied since.
 */
#include "view/ui/controls/UI_HitTest.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

UI_HitTest::~UI_HitTest() {
  MarkDestroyed();
  Unsubscribe();
}

void UI_HitTest::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("tapGesture", tapGesture);
}

void UI_HitTest::OnConstructed() {
  GameBehaviour::OnConstructed();
  Engine::TapGesture* gesture = tapGesture.Get();
  if (gesture == nullptr)
    return;
  subscribed = gesture;
  handle = gesture->Tapped().AddListener([self = WeakRef<UI_HitTest>(this)](Engine::TapGesture&) {
    if (UI_HitTest* h = self.Target())
      h->tapEvent.Invoke();
  });
}

// Unsubscribes while the object is still whole; the destructor's second call then finds subscribed
// null and does nothing.
void UI_HitTest::ClearBeforeDestroy() {
  Unsubscribe();
  GameBehaviour::ClearBeforeDestroy();
}

void UI_HitTest::Unsubscribe() {
  // The gesture may be gone already when its object went first.
  if (subscribed != nullptr && tapGesture.Get() == subscribed)
    subscribed->Tapped().RemoveListener(handle);
  subscribed = nullptr;
  handle = -1;
}

}  // namespace CoreGame
