#pragma once
// UI_ScreenWidget_Specific<TContent> and UI_Screen_Specific<TContent>: the
// "_Frame" shells of screen widgets and screens whose content has a known
// class. Content is the loaded content seen as TContent (null while none is
// loaded, or when the loaded one is of another class); shells fill it in
// OnSpecificContentLoaded, run after each arrival. Main thread only.
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

template <class Base, class TContent>
class UI_SpecificShell : public Base {
  static_assert(std::is_base_of_v<UI_Widget_Content, TContent>);

 public:
  IEventedProperty<Engine::Object, TContent*>& Content() { return content; }

 protected:
  virtual void OnSpecificContentLoaded(TContent* loaded) { (void)loaded; }

  void OnBaseContentLoaded(UI_Widget_Content* loadedContent) override {
    Base::OnBaseContentLoaded(loadedContent);
    content.SetValue(dynamic_cast<TContent*>(loadedContent));
    OnSpecificContentLoaded(content.Value());
  }
  void OnBaseContentUnloaded() override {
    Base::OnBaseContentUnloaded();
    content.SetValue(nullptr);
  }

 private:
  EventedProperty<Engine::Object, TContent*> content{nullptr, this};
};

template <class TContent>
using UI_ScreenWidget_Specific = UI_SpecificShell<UI_ScreenWidget, TContent>;
template <class TContent>
using UI_Screen_Specific = UI_SpecificShell<UI_Screen, TContent>;

// Whether a frame's subject was given and is gone since (a reload took it):
// what a frame opened on one object answers for LostItsSubject.
template <class T>
bool IsSubjectGone(const WeakRef<T>& subject) {
  return !(subject == WeakRef<T>()) && !subject.IsAlive();
}

}  // namespace CoreGame
