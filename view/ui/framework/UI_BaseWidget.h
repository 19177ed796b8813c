#pragma once
// UI_BaseWidget: the widget state machine every screen and widget shares.
//
// IsActive = IsActiveSelf and GetParentActiveState(); ShowElement sets the
// wish, UpdateState re-evaluates. From the spawn step on, an instant change
// of IsActive starts showing (true) or hiding (false), animated; the spawn
// step itself brings the widget to its state instantly.
//   hidden  -> opening (object active, IsShowing) -> shown (IsReady)
//   shown   -> closing (IsReady false)            -> hidden (object inactive,
//                                                    IsShowing false)
// A hide while opening replaces the open animation, so that opening never
// completes; the loading indicator it showed is hidden by the hide. A show
// while closing replaces the close animation: the hiding never completes.
//
// Content: with contentPrefabPath set, the visible part is a separate
// template loaded when showing starts (or at initialisation with
// preloadContent), initialised with the widget's prefix and type, shown as
// soon as it is ready to show, and unloaded at every hiding unless
// keepContent. A screen or screen widget puts its content under pool
// control when it is initialised; the pool's first instance is made on the
// first showing, inside the call (as a prepared one would be handed out),
// and kept by the pool from then on. With a content instance the widget's
// own closing starts only
// after the content has finished closing. IsContentLoadedAndActive and
// IsContentLoadedAndReady follow the content's flags (the widget's own
// without a content path); input comes back when the content is ready.
//
// Subclasses override the hooks and call the base first. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/components/IActivableElement.h"
#include "core/components/IPreparableElement.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/helpers/BoxedEnum.h"
#include "core/helpers/V_GoPropertiesSnapShot.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/services/IV_AudioManager.h"

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace CoreGame {

class UI_Widget_Content;
class VA_Anim;
class VA_AnimController;
class VA_AnimData;

class UI_BaseWidget : public UI_Behaviour, public IPreparableElement, public IActivableElement {
 public:
  using Flag = EventedProperty<Engine::Object, bool>;
  using IFlag = IEventedProperty<Engine::Object, bool>;

  UI_BaseWidget();
  ~UI_BaseWidget() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- editor settings ----
  std::shared_ptr<VA_AnimData> openAnimationData;
  std::shared_ptr<VA_AnimData> closeAnimationData;
  eAudioEventType openScreenAudioType = eAudioEventType::Empty;
  eAudioEventType closeScreenAudioType = eAudioEventType::Empty;
  Engine::Ref<Engine::SceneObject> animTarget;
  bool disableInputOnShowing = false;
  std::string contentPrefabPath;
  Engine::Ref<UI_BaseWidget> contentLoadingWidget;
  bool preloadContent = false;
  bool keepContent = false;

  // ---- operations ----
  // The tag is the prefix followed by the value's name (its ToString).
  template <class E>
  void InitImpl(const std::string& prefix, E type) {
    InitImpl(prefix, BoxedEnum(type), ToString(type));
  }
  void InitImpl(const std::string& prefix, BoxedEnum type, const std::string& typeName);
  // Puts the content under pool control; its first instance is made on
  // first use, inside the call, instead of at initialisation.
  void PoolContentOnFirstUse();
  void ShowElement(bool show);
  void UpdateState();
  virtual bool OnBackButton() { return true; }

  // ---- state ----
  IFlag& IsReady() override { return isReady; }
  IFlag& IsActive() override { return isActive; }
  IFlag& IsActiveSelf() { return isActiveSelf; }
  IFlag& IsShowing() { return isShowing; }
  IFlag& IsContentLoaded() { return isContentLoaded; }
  IFlag& IsContentLoadedAndActive() { return isContentLoadedAndActive; }
  IFlag& IsContentLoadedAndReady() { return isContentLoadedAndReady; }
  IWeakEventArgs0& OnStartShowingEvent() { return onStartShowingEvent; }
  IWeakEventArgs0& OnCompleteShowingEvent() { return onCompleteShowingEvent; }
  IWeakEventArgs0& OnStartHidingEvent() { return onStartHidingEvent; }
  IWeakEventArgs0& OnCompleteHidingEvent() { return onCompleteHidingEvent; }

  const std::optional<BoxedEnum>& ElementType() const { return elementType; }
  const std::string& ElementGameTag() const { return elementGameTag; }
  const std::string& ContentPrefabPath() const { return contentPrefabPath; }
  virtual bool IsActiveOnStart() const { return false; }
  Engine::SceneObject& AnimTarget() const;
  virtual Engine::Transform& ContentTransform() const;
  bool IsContentCorrectedShown() const;
  UI_Widget_Content* BaseContentPtr() const;
  Engine::CanvasGroup* ElementCanvasGroup() const;
  VA_AnimController* AnimController() const { return animController.get(); }

 protected:
  virtual bool GetParentActiveState() { return true; }
  virtual void StartShowing(bool isInstant);
  virtual void StartHiding(bool isInstant);
  virtual void OnStartShowing(bool isInstant);
  virtual void OnStartHiding(bool isInstant);
  virtual void OnCompleteShowing();
  virtual void OnCompleteHiding();
  virtual void OnBaseContentLoaded(UI_Widget_Content* loadedContent);
  virtual void OnBaseContentUnloaded();
  virtual void OnReadyToControl() {}
  virtual void OnContentSelfClosed() {}

  void OnCreated() override;
  void OnConstructed() override;
  void InitialPrepare() override;
  void ResetAfterSpawn() override;
  void OnStart() override;
  void ClearBeforeDespawn() override;
  void Validate() override;

 private:
  struct Sources {
    IFlag* active;
    IFlag* ready;
    IFlag* readyToShow;
    IFlag* readyToControl;
  };

  void StartLoadContent(bool arrivalRunsSubscriptions);
  void SubscribeTo(const Sources& sources);
  void SubscribeToContent();
  void CompleteShowing();
  void CompleteHiding();
  void UnloadContent();
  void HideLoadingIndicator();
  void SetInteractable(bool on);
  void PlaySound(eAudioEventType type);

  std::optional<BoxedEnum> elementType;
  std::string gameTagPrefix;
  std::string elementTypeName;
  std::string elementGameTag;

  Flag isActiveSelf{false, this};
  Flag isActive{false, this};
  Flag isShowing{false, this};
  Flag isReady{false, this};
  Flag isContentLoaded{false, this};
  Flag isContentLoadedAndActive{false, this};
  Flag isContentLoadedAndReady{false, this};
  WeakEventArgs0 onStartShowingEvent;
  WeakEventArgs0 onCompleteShowingEvent;
  WeakEventArgs0 onStartHidingEvent;
  WeakEventArgs0 onCompleteHidingEvent;

  std::unique_ptr<VA_AnimController> animController;
  std::shared_ptr<VA_Anim> openAnim;
  std::shared_ptr<VA_Anim> closeAnim;
  std::optional<V_GoPropertiesSnapShot> startSnapshot;
  Engine::Ref<Engine::CanvasGroup> elementCanvasGroup;
  Engine::Ref<UI_Widget_Content> baseContent;
  std::optional<WeakDelegateArgs1<UI_Widget_Content*>> contentLoadHandle;
  std::unique_ptr<WeakCallbacksStorage> contentCallbacks;
  bool savedCorrectedShown = true;
  bool loadingIndicatorShown = false;
  bool contentShowListening = false;
  bool contentMadeOnFirstUse = false;
};

}  // namespace CoreGame
