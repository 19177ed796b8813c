#pragma once
// CS_NarrativeShowScreen<T>: opens one screen for a narrative action: its
// frame gets its subject first (OnScreenLoaded), then the screen is shown,
// and OnScreenOpened runs once it is current with its content loaded and
// ready (subscriptions dropped first). FinishImpl finishes the action.
// It has the hooks and the NextScreentType of the shared show-screen base,
// so the narrative actions can move onto that base unchanged. A frame that
// is not a T is logged with the state and shows nothing. Main thread only.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/logging/LogManager.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {

class CS_NarrativeShowScreenCore : public CS_Action {
 public:
  CS_NarrativeShowScreenCore() = default;
  CS_NarrativeShowScreenCore(const CS_NarrativeShowScreenCore& other) : CS_Action(other) {}
  ~CS_NarrativeShowScreenCore() override = 0;

  eScreenType NextScreentType = eScreenType::Ovenry;

 protected:
  void OnEnterImpl() override;
  void FinishImpl() { Finish(); }

  virtual bool OnScreenLoadedRaw(UI_Screen& screen) = 0;
  virtual void OnScreenOpenedRaw(UI_Screen& screen) = 0;
  void ReportWrongScreen(const char* face) const;

 private:
  void TryOpened(UI_Screen& screen);

  bool opened = false;
};

inline CS_NarrativeShowScreenCore::~CS_NarrativeShowScreenCore() = default;

template <class T>
class CS_NarrativeShowScreen : public CS_NarrativeShowScreenCore {
 public:
  CS_NarrativeShowScreen() = default;
  CS_NarrativeShowScreen(const CS_NarrativeShowScreen& other) : CS_NarrativeShowScreenCore(other) {}

 protected:
  virtual void OnScreenLoaded(T& screen) { (void)screen; }
  virtual void OnScreenOpened(T& screen) = 0;

 private:
  T* Cast(UI_Screen& screen) {
    if constexpr (std::is_same_v<T, UI_Screen>)
      return &screen;
    else
      return dynamic_cast<T*>(&screen);
  }
  bool OnScreenLoadedRaw(UI_Screen& screen) final {
    T* typed = Cast(screen);
    if (typed == nullptr) {
      ReportWrongScreen(typeid(T).name());
      return false;
    }
    OnScreenLoaded(*typed);
    return true;
  }
  void OnScreenOpenedRaw(UI_Screen& screen) final {
    if (T* typed = Cast(screen))
      OnScreenOpened(*typed);
  }
};

}  // namespace CoreGame
