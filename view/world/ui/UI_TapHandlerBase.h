#pragma once
// UI_TapHandlerBase: what every tap target shares. It owns the two click
// events: clickEvent (ClickEvent), which the target raises itself, and
// externSubscribeOnClickEvent (ExternSubscribeOnClickEvent), which only the
// gesture router raises, through RaiseExternSubscribeOnClickEvent, after a
// tap it routed to the target. Targets play no tap effects unless they say
// otherwise. Main thread only.
#include "core/events/WeakEvent.h"
#include "view/world/ui/IUI_TapHandler.h"

class UI_TapHandlerBase : public IUI_TapHandler {
 public:
  CoreGame::IWeakEventArgs1<IUI_TapHandler*>& ClickEvent() override { return clickEvent; }
  CoreGame::IWeakEventArgs1<IUI_TapHandler*>& ExternSubscribeOnClickEvent() final {
    return externSubscribeOnClickEvent;
  }
  void RaiseExternSubscribeOnClickEvent() final { externSubscribeOnClickEvent.Invoke(this); }
  void PlayTapEffects() override {}

 protected:
  CoreGame::WeakEventArgs1<IUI_TapHandler*> clickEvent;
  CoreGame::WeakEventArgs1<IUI_TapHandler*> externSubscribeOnClickEvent;
};
