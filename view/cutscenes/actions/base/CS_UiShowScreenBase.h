#pragma once
// CS_UiShowScreenBase<T>: the base of the actions that bring one screen to
// the front for a cutscene. A derived action sets NextScreentType, then runs
// this enter step (CS_UiShowScreenBase::OnEnterImpl); it mounts its data in
// OnScreenLoaded and finishes through FinishImpl or sends an event in
// OnScreenOpened.
// - Enter: the screen counts as open when it is current and its content is
//   loaded; then the opening lock is taken again (exclusive mode) and the
//   hooks run with the current screen. Otherwise TryOpenScreen.
// - While the action runs, any other screen coming to the front makes it
//   open its own again.
// - TryOpenScreen frees the owner's opening lock (refused while another
//   owner holds it: the next frame retries), asks the UI to show the screen
//   and, in exclusive mode, takes the lock.
// - OnScreenLoaded runs with the screen before it shows; OnScreenOpened once
//   its content is loaded and ready, after every subscription has ended.
// - Each frame: a finished action releases control once; one that has not
//   finished and has no open request pending tries again.
// - ReleaseControl runs once per entry (finish, frame or exit); it frees the
//   lock only for the main screen. For any other screen the lock stays with
//   the owner until a later show of the main screen or the machine's end.
// The lock's owner is the main machine's object of the owner's load item,
// else the owner itself. T is UI_Screen or a screen's frame face; a screen
// that is not a T is logged with the state and shows nothing more.
// Main thread only.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {

class CS_UiShowScreenCore : public CS_Action {
 public:
  CS_UiShowScreenCore() { SetReceivesUpdate(true); }
  CS_UiShowScreenCore(const CS_UiShowScreenCore& other)
      : CS_Action(other), isExclusiveScreensControlMode(other.isExclusiveScreensControlMode) {}
  ~CS_UiShowScreenCore() override = 0;

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("isExclusiveScreensControlMode", isExclusiveScreensControlMode);
  }

  Engine::Fsm::BoolParam isExclusiveScreensControlMode{true};
  eScreenType NextScreentType = eScreenType::Ovenry;

  bool IsScreenStartLoading() const { return isScreenStartLoading; }
  bool IsControlReleased() const { return isControlReleased; }

 protected:
  void OnEnterImpl() override;
  void OnUpdate() override;
  void OnExit() override;

  void FinishImpl();
  void TryOpenScreen();
  void OnScreenLoadedImpl(UI_Screen& screen);
  void ReleaseControl();

  // The typed hooks of CS_UiShowScreenBase.
  virtual bool OnScreenLoadedRaw(UI_Screen& screen) = 0;
  virtual void OnScreenOpenedRaw(UI_Screen& screen) = 0;
  // The error of a screen that is not of the action's face.
  void ReportWrongScreen(const char* face);

 private:
  Engine::SceneObject& LockOwner() const;
  // UpdateOpeningScreenDisabledMode for the lock owner; false without the
  // global game state.
  bool UpdateLock(bool isDisabled) const;

  bool isScreenStartLoading = false;
  bool isControlReleased = false;
};

inline CS_UiShowScreenCore::~CS_UiShowScreenCore() = default;

template <class T>
class CS_UiShowScreenBase : public CS_UiShowScreenCore {
 public:
  CS_UiShowScreenBase() = default;
  CS_UiShowScreenBase(const CS_UiShowScreenBase& other) : CS_UiShowScreenCore(other) {}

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
