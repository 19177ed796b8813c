/*
 * Drives a widget's showing and hiding, together with an optional content loaded from a template.
 * The widget's own switch and its parent's state combine into isActive, whose changes start
 * showing or hiding; these run through sound, events and animation to a completion step. The
 * content loads on showing or ahead of it, and its flags are mirrored into the widget's own.
 * Callbacks tied to the content live in one storage, contentCallbacks, which is cleared whenever
 * the direction changes or the content goes.
 */
#include "view/ui/framework/UI_BaseWidget.h"

#include "core/components/BaseUtils.h"
#include "core/helpers/TransformExtension.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/world/toolkit/UI_Utils.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimController.h"
#include "view/world/toolkit/VA_AnimData.h"

namespace CoreGame {

UI_BaseWidget::UI_BaseWidget() : contentCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

UI_BaseWidget::~UI_BaseWidget() {
  contentCallbacks->Clear();
}

void UI_BaseWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("openScreenAudioType", openScreenAudioType);
  visitor.Field("closeScreenAudioType", closeScreenAudioType);
  visitor.Field("animTarget", animTarget);
  visitor.Field("disableInputOnShowing", disableInputOnShowing);
  visitor.Field("contentPrefabPath", contentPrefabPath);
  visitor.Field("contentLoadingWidget", contentLoadingWidget);
  visitor.Field("preloadContent", preloadContent);
  visitor.Field("keepContent", keepContent);
}

Engine::SceneObject& UI_BaseWidget::AnimTarget() const {
  Engine::SceneObject* target = animTarget.Get();
  // Without a separate target the widget animates its own object.
  return target != nullptr ? *target : GetSceneObject();
}

Engine::Transform& UI_BaseWidget::ContentTransform() const {
  return GetSceneObject().GetTransform();
}

UI_Widget_Content* UI_BaseWidget::BaseContentPtr() const {
  return baseContent.Get();
}

Engine::CanvasGroup* UI_BaseWidget::ElementCanvasGroup() const {
  return elementCanvasGroup.Get();
}

bool UI_BaseWidget::IsContentCorrectedShown() const {
  if (UI_Widget_Content* content = baseContent.Get())
    return content->IsCorrectedShown();
  // The content's last answer, saved by OnBaseContentUnloaded, stands in while no content is
  // loaded.
  return savedCorrectedShown;
}

// ---- lifecycle ----

void UI_BaseWidget::OnCreated() {
  UI_Behaviour::OnCreated();
  elementCanvasGroup.Set(GetSceneObject().GetComponent<Engine::CanvasGroup>());
}

void UI_BaseWidget::OnConstructed() {
  UI_Behaviour::OnConstructed();
  animController = std::make_unique<VA_AnimController>();
  // Taken before any opening or closing animation exists, so ClearBeforeDespawn can put the target
  // back to its untouched look.
  startSnapshot =
      TransformExtension::CreateSnapShot(AnimTarget().GetTransform(), elementCanvasGroup.Get());
  isActiveSelf.SetValue(IsActiveOnStart());
  UI_Utils::RebuildLayout(GetSceneObject());
}

void UI_BaseWidget::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  if (openAnimationData)
    openAnim = openAnimationData->CreateAnim(AnimTarget(), false);
  if (closeAnimationData)
    closeAnim = closeAnimationData->CreateAnim(AnimTarget(), false);
}

void UI_BaseWidget::ResetAfterSpawn() {
  UI_Behaviour::ResetAfterSpawn();
  // The state is settled before the listener is added, so the first showing or hiding is the
  // instant one below; later changes are animated.
  UpdateState();
  isActive.InstantChangeEvent().AddListener(
      SystemWeakCallbacks(),
      [this](IFlag* flag) {
        if (flag->Value())
          StartShowing(false);
        else
          StartHiding(false);
      },
      false);
  if (isActive.Value())
    StartShowing(true);
  else
    StartHiding(true);
}

void UI_BaseWidget::OnStart() {
  UI_Behaviour::OnStart();
  UI_Utils::RebuildLayout(GetSceneObject());
}

void UI_BaseWidget::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // The content goes first, then the starting look is restored and the animations are dropped.
  // InitialPrepare creates the animations and OnConstructed the controller.
  UnloadContent();
  if (startSnapshot)
    TransformExtension::ApplySnapShot(AnimTarget().GetTransform(), *startSnapshot,
                                      elementCanvasGroup.Get());
  if (openAnim)
    openAnim->Remove(false);
  if (closeAnim)
    closeAnim->Remove(false);
  openAnim.reset();
  closeAnim.reset();
  if (animController)
    animController->Dispose();
}

void UI_BaseWidget::Validate() {
  UI_Behaviour::Validate();
  // A template that cannot be found fails here, in the editor's check.
  if (!contentPrefabPath.empty())
    if (Engine::Resources* resources = Engine::Resources::Current())
      (void)resources->LoadTemplate(contentPrefabPath);
}

// ---- active state ----

void UI_BaseWidget::PoolContentOnFirstUse() {
  if (contentPrefabPath.empty())
    return;
  CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(contentPrefabPath, 0, 0);
  // From here on StartLoadContent uses the synchronous load, and StartShowing leaves the loading
  // indicator off.
  contentMadeOnFirstUse = true;
}

void UI_BaseWidget::InitImpl(const std::string& prefix, BoxedEnum type, const std::string& name) {
  gameTagPrefix = prefix;
  elementType = type;
  elementTypeName = name;
  // Prefix "Screen." and name "Shop" would give "Screen.Shop". A widget with a content path does
  // not register the tag itself; it passes the same prefix, type and name to its content once that
  // is loaded.
  elementGameTag = prefix + name;
  if (contentPrefabPath.empty())
    RegisterDynamicGameTag({elementGameTag});
  // Preloading is skipped when a content or a running load is already there, so InitImpl does not
  // start a second one.
  if (preloadContent && !contentPrefabPath.empty() && !baseContent.Get() && !contentLoadHandle)
    StartLoadContent(false);
}

void UI_BaseWidget::ShowElement(bool show) {
  if (isActiveSelf.Value() == show)
    return;
  isActiveSelf.SetValue(show);
  UpdateState();
}

void UI_BaseWidget::UpdateState() {
  // Both must be true: a widget switched on under an inactive parent stays hidden, yet keeps its
  // own switch for the next UpdateState.
  isActive.SetValue(isActiveSelf.Value() && GetParentActiveState());
}

// ---- showing ----

void UI_BaseWidget::StartShowing(bool isInstant) {
  // The object is switched on before anything else, ahead of the animation and of listeners to
  // isShowing.
  GetSceneObject().SetActive(true);
  isShowing.SetValue(true);
  if (disableInputOnShowing)
    SetInteractable(false);
  // A hiding still waiting on the content is superseded.
  contentCallbacks->Clear();
  // Reset together with the callbacks; left true, it would make SubscribeTo's listener ignore the
  // next content that is ready to show.
  contentShowListening = false;

  loadingIndicatorShown = false;
  // The indicator is meant for a real wait, so it stays off when the content is present, is made
  // inside the call or has a prepared instance in the pool.
  if (!contentPrefabPath.empty() && !baseContent.Get() && !contentMadeOnFirstUse &&
      !CoreGameImpl::ResourceManager::PoolManager().IsExistPreparedPoolInstance(
          contentPrefabPath)) {
    if (UI_BaseWidget* indicator = contentLoadingWidget.Get()) {
      indicator->ShowElement(true);
      loadingIndicatorShown = true;
    }
  }

  if (contentPrefabPath.empty()) {
    isContentLoaded.SetValue(true);
    // A widget without a content path acts as its own content: its isActive and isReady take the
    // places of the content's flags.
    SubscribeTo({&isActive, &isReady, &isReady, &isReady});
  } else if (!baseContent.Get()) {
    StartLoadContent(true);
  } else {
    SubscribeToContent();
  }
  // Runs without waiting for the content, so the widget's opening animation and an asynchronous
  // load can overlap.
  OnStartShowing(isInstant);
}

void UI_BaseWidget::OnStartShowing(bool isInstant) {
  if (!isInstant)
    PlaySound(openScreenAudioType);
  onStartShowingEvent.Invoke();
  if (isInstant) {
    // An instant showing also stops whatever the controller is still playing, such as a closing
    // animation.
    animController->StopAnim(false);
    CompleteShowing();
  } else if (openAnim) {
    // The widget owns its controller, whose callbacks die with it, so `this`
    // is valid when one runs (and fits a function without an allocation);
    // a widget destroyed but not yet freed completes nothing.
    animController->PlayAnim(openAnim, [this](VA_Anim&) {
      if (IsAlive())
        CompleteShowing();
    });
  } else {
    CompleteShowing();
  }
}

void UI_BaseWidget::CompleteShowing() {
  // The indicator is gone before isReady and the completion event tell others that the showing is
  // done.
  HideLoadingIndicator();
  OnCompleteShowing();
}

void UI_BaseWidget::OnCompleteShowing() {
  isReady.SetValue(true);
  onCompleteShowingEvent.Invoke();
}

void UI_BaseWidget::HideLoadingIndicator() {
  // The flag records that this widget switched the indicator on, so it does not switch off one it
  // never showed.
  if (!loadingIndicatorShown)
    return;
  loadingIndicatorShown = false;
  if (UI_BaseWidget* indicator = contentLoadingWidget.Get())
    indicator->ShowElement(false);
}

// ---- content ----

void UI_BaseWidget::StartLoadContent(bool arrivalRunsSubscriptions) {
  if (contentLoadHandle && contentLoadHandle->IsAlive())
    return;  // the preload in flight serves this showing too
  auto arrived = [this, arrivalRunsSubscriptions](UI_Widget_Content* content) {
    contentLoadHandle.reset();
    // A failed load leaves the widget without content: isContentLoaded stays false and nothing is
    // subscribed.
    if (content == nullptr)
      return;
    OnBaseContentLoaded(content);
    // A preload passes false and normally just stores its content. If the widget began showing
    // while the load ran, isShowing is true and the content is connected after all.
    if (arrivalRunsSubscriptions || isShowing.Value())
      SubscribeToContent();
  };
  Engine::SceneObject* parent = &ContentTransform().GetSceneObject();
  auto& resources = CoreGameImpl::ResourceManager::Instance();
  // A content made on first use comes inside the call, as the prepared
  // instance it stands for would.
  if (contentMadeOnFirstUse) {
    resources.LoadSync<UI_Widget_Content>(contentPrefabPath, *contentCallbacks, arrived, parent);
    return;
  }
  auto handle = CoreGameImpl::ResourceManager::Load<UI_Widget_Content>(
      contentPrefabPath, *contentCallbacks, arrived, parent);
  if (handle)
    contentLoadHandle = std::move(*handle);
}

void UI_BaseWidget::OnBaseContentLoaded(UI_Widget_Content* loadedContent) {
  // Stored before isContentLoaded is raised, so a listener to that flag already finds the content.
  baseContent.Set(loadedContent);
  contentLoadHandle.reset();
  isContentLoaded.SetValue(true);
  if (elementType)
    loadedContent->InitImpl(gameTagPrefix, *elementType, elementTypeName);
}

void UI_BaseWidget::OnBaseContentUnloaded() {
  // Must run while the content still exists; UnloadContent calls it just before destroying the
  // object.
  if (UI_Widget_Content* content = baseContent.Get())
    savedCorrectedShown = content->IsCorrectedShown();
}

void UI_BaseWidget::SubscribeToContent() {
  UI_Widget_Content* content = baseContent.Get();
  if (content == nullptr)
    return;
  SubscribeTo({&content->IsActive(), &content->IsReady(), &content->IsReadyToShow(),
               &content->IsReadyToControl()});
}

// Connects four flags to the widget. Readiness to show comes first: it shows the content, watches
// for the content closing by itself, and only then starts listening for readiness to control.
// Active and ready are simply mirrored.
void UI_BaseWidget::SubscribeTo(const Sources& sources) {
  WeakCallbacksStorage& storage = *contentCallbacks;
  IFlag* readyToControl = sources.readyToControl;
  sources.readyToShow->ChangeEvent().AddListener(storage, [this, readyToControl](IFlag* flag) {
    // Lets the nested listeners be added once per showing, even if the flag drops and rises again.
    if (!flag->Value() || contentShowListening)
      return;
    contentShowListening = true;
    if (UI_Widget_Content* content = baseContent.Get()) {
      content->ShowElement(true);
      content->IsShowing().ChangeEvent().AddListener(*contentCallbacks, [this](IFlag* showing) {
        if (!showing->Value())
          OnContentSelfClosed();
      });
    }
    readyToControl->ChangeEvent().AddListener(*contentCallbacks, [this](IFlag* control) {
      if (control->Value())
        OnReadyToControl();
    });
  });
  sources.active->ChangeEvent().AddListener(
      storage, [this](IFlag* flag) { isContentLoadedAndActive.SetValue(flag->Value()); });
  // Input comes back here, once the source is ready. This undoes both disableInputOnShowing and
  // the switch-off made by StartHiding.
  sources.ready->ChangeEvent().AddListener(storage, [this](IFlag* flag) {
    isContentLoadedAndReady.SetValue(flag->Value());
    if (flag->Value())
      SetInteractable(true);
  });
}

void UI_BaseWidget::UnloadContent() {
  // Callbacks go first, so destroying the content cannot reach this widget through them, for
  // instance as a content that closed itself.
  contentCallbacks->Clear();
  contentShowListening = false;
  if (contentLoadHandle) {
    // A load still in flight is given up along with the rest.
    contentLoadHandle->Dispose();
    contentLoadHandle.reset();
  }
  if (UI_Widget_Content* content = baseContent.Get()) {
    OnBaseContentUnloaded();
    BaseUtils::Destroy(&content->GetSceneObject());
    baseContent.Reset();
  }
  isContentLoadedAndActive.SetValue(false);
  isContentLoadedAndReady.SetValue(false);
  isContentLoaded.SetValue(false);
}

// ---- hiding ----

void UI_BaseWidget::StartHiding(bool isInstant) {
  // Not ready and not interactable from the first moment of hiding, before any animation. With a
  // content, the widget waits until that content has finished hiding and then starts its own;
  // without one, it starts at once.
  isReady.SetValue(false);
  SetInteractable(false);
  // An opening cut short never completes: its indicator goes with it.
  HideLoadingIndicator();
  if (UI_Widget_Content* content = baseContent.Get()) {
    // Drops the listeners from the showing, so this requested closing is not taken for the content
    // closing itself.
    contentCallbacks->Clear();
    contentShowListening = false;
    content->ShowElement(false);
    content->IsShowing().ChangeEvent().AddListener(*contentCallbacks,
                                                   [this, isInstant](IFlag* showing) {
                                                     if (showing->Value())
                                                       return;
                                                     // A kept content stays loaded and is connected again
                                                     // by the next StartShowing, without a new load.
                                                     if (!keepContent)
                                                       UnloadContent();
                                                     else
                                                       contentCallbacks->Clear();
                                                     OnStartHiding(isInstant);
                                                   });
    return;
  }
  OnStartHiding(isInstant);
  if (!keepContent)
    UnloadContent();
}

// Mirrors OnStartShowing: an instant hiding is silent and skips the animation, and without a
// closing animation it completes in the same call.
void UI_BaseWidget::OnStartHiding(bool isInstant) {
  if (!isInstant)
    PlaySound(closeScreenAudioType);
  onStartHidingEvent.Invoke();
  if (isInstant) {
    animController->StopAnim(false);
    CompleteHiding();
  } else if (closeAnim) {
    // The widget owns its controller, whose callbacks die with it, so `this`
    // is valid when one runs (and fits a function without an allocation);
    // a widget destroyed but not yet freed completes nothing.
    animController->PlayAnim(closeAnim, [this](VA_Anim&) {
      if (IsAlive())
        CompleteHiding();
    });
  } else {
    CompleteHiding();
  }
}

void UI_BaseWidget::CompleteHiding() {
  OnCompleteHiding();
}

void UI_BaseWidget::OnCompleteHiding() {
  // Routines are stopped before the object is switched off.
  StopAllRoutines();
  GetSceneObject().SetActive(false);
  onCompleteHidingEvent.Invoke();
  // Lowered last: an owner waiting on this flag goes on to unload or hide itself, and by then the
  // object is off and the event has been raised.
  isShowing.SetValue(false);
}

void UI_BaseWidget::SetInteractable(bool on) {
  // A widget without a CanvasGroup has no input switch, so the call does nothing.
  if (Engine::CanvasGroup* group = elementCanvasGroup.Get())
    group->SetInteractable(on);
}

void UI_BaseWidget::PlaySound(eAudioEventType type) {
  // A widget can be left silent by setting its audio type to Empty.
  if (type == eAudioEventType::Empty)
    return;
  if (IV_AudioManager* audio = IV_AudioManager::Instance())
    audio->PlayEvent(type, nullptr);
}

}  // namespace CoreGame
