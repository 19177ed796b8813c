/*
 * Runs the speaker side of a conversation: a ring hands the stage from bubble to bubble, and each
 * bubble loads a figure, animates its entrance or exit and then calls a done callback. A request
 * for a new speaker goes from the ring to a bubble's Show, then to a resource load, OnFigureLoaded
 * and StartShowAnimation, whose finished sequence calls back into the ring's Complete. Missing
 * data or a refused path skips the load but still plays the entrance, so the callback arrives on
 * those paths too. A bubble keeps its speaker in modelData, its running sequence in tweener and
 * its newest load in loadRequest; Clear resets all of them together.
 */
#include "view/cutscenes/conversations/UI_ConversationCharacters.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/SkeletonGraphic.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/cutscenes/conversations/UI_ConversationMessage.h"
#include "view/ui/controls/UI_SkeletonGraphic.h"
#include "view/ui/shell/UI_SpriteStorages.h"

namespace CoreGame {

namespace {

// The logger is fetched on the first call and kept in a function-local static, so nothing depends
// on the order in which globals are initialised.
ILog& ConversationCharactersLog() {
  static const auto log = LogManager::GetLogger("UI_ConversationCharacters");
  return *log;
}

// Gives null both when the configs do not exist and when the id is unknown; Show treats the two
// alike and goes on without a figure.
const client_view_data::ViewData_CharacterPersonalized* FindCharacter(const std::string& id) {
  const auto* configs = CoreGameImpl::ClientConfigsAccessor::Instance();
  return configs != nullptr ? configs->PersonalizedCharactersData().TryFind(id) : nullptr;
}

void SetImageSprite(Engine::Image* image, const Engine::AssetRef& sprite) {
  if (image != nullptr)
    image->SetSpriteName(sprite.Path());
}

// The names of a CharAnim list that the figure's skeleton knows; a name it
// does not know is warned about and left out.
std::vector<std::string> KnownAnimations(UI_SpineVisualController& figure,
                                         const std::vector<std::string>& names) {
  // The cast gives null when the figure has no graphic or one of another type. With no skeleton
  // data there is nothing to check against, so all names pass through unfiltered.
  const auto* graphic = dynamic_cast<const Engine::SkeletonGraphic*>(figure.Graphic());
  const Engine::SkeletonData* data = graphic != nullptr ? graphic->Data() : nullptr;
  std::vector<std::string> known;
  for (const std::string& name : names) {
    if (data != nullptr && data->durations.find(name) == data->durations.end()) {
      ConversationCharactersLog().Warn("The figure '" + data->name + "' has no animation '" + name +
                                       "'");
      continue;
    }
    known.push_back(name);
  }
  return known;
}

}  // namespace

// ---- storage ----

const char* UI_CharactersBubblesStorage::BubbleName(eCharacterMood mood) {
  switch (mood) {
    case eCharacterMood::Neutral:
      return "neutral";
    case eCharacterMood::Positive:
      return "happy";
    case eCharacterMood::Negative:
      return "angry";
  }
  // Reached by a value outside the three cases. The number goes into the message, and
  // SetBackground catches the exception, so a bubble keeps its old background instead of breaking
  // the conversation.
  throw NotImplementedException("Character mood " + std::to_string(static_cast<int32_t>(mood)));
}

const Engine::AssetRef& UI_CharactersBubblesStorage::GetCharacterBubble(eCharacterMood mood) {
  return GetSprite(BubbleName(mood));
}

// ---- phone ----

UI_ConversationCharacter_Phone::~UI_ConversationCharacter_Phone() {
  MarkDestroyed();
}

void UI_ConversationCharacter_Phone::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("flipVector", flipVector);
  visitor.Field("characterLabel", characterLabel);
  visitor.Field("characterIcon", characterIcon);
  visitor.Field("callInfoView", callInfoView);
  visitor.Field("animator", animator);
  visitor.Field("showInfoAnims", showInfoAnims);
}

// An empty id hides both label and icon, while the mirroring at the end is applied either way.
// Label and icon are handled separately, so a template may carry just one of them.
void UI_ConversationCharacter_Phone::MountData(const std::string& phoneCharacterId,
                                               bool isFlipped) {
  Engine::TextLabel* label = characterLabel.Get();
  Engine::Image* icon = characterIcon.Get();
  if (phoneCharacterId.empty()) {
    if (label != nullptr)
      label->GetSceneObject().SetActive(false);
    if (icon != nullptr)
      icon->GetSceneObject().SetActive(false);
  } else {
    const auto& data =
        CoreGameImpl::ClientConfigsAccessor::Instance()->PersonalizedCharactersData().Find(
            phoneCharacterId);
    if (label != nullptr) {
      label->SetText(Kelvra::Game::LocalizationManager::GetText(data.name()));
      // Visibility follows the name key in the data, not the translated text, so a character
      // without a name key leaves no empty label on screen.
      label->GetSceneObject().SetActive(!data.name().empty());
    }
    if (icon != nullptr) {
      const std::string& iconName = data.iconsdata().small_icon();
      // The sprite is looked up only when the data names an icon; otherwise the icon object is
      // simply hidden and keeps whatever sprite it had.
      if (!iconName.empty())
        SetImageSprite(icon, UI_CustomersIconsStorage::GetSprite(iconName));
      icon->GetSceneObject().SetActive(!iconName.empty());
    }
  }
  // The unflipped case writes a scale of 1 explicitly, so a view that was mirrored earlier turns
  // back. The default flipVector mirrors x only.
  if (Engine::SceneObject* info = callInfoView.Get())
    info->GetTransform().SetLocalScale(isFlipped ? flipVector : glm::vec3(1.0f));
}

void UI_ConversationCharacter_Phone::OnStart() {
  UI_Behaviour::OnStart();
  // Dropping earlier registrations first keeps a repeated start from leaving two listeners on the
  // same figure.
  animCallbacks.Clear();
  if (UI_SpineVisualController* figure = animator.Get())
    figure->OnAnimationChange().AddListener(animCallbacks, [this](const std::string& name) {
      // The match is exact and case-sensitive, and it runs on each animation change, so the info
      // also disappears as soon as an animation outside the list begins.
      const bool shown =
          std::find(showInfoAnims.begin(), showInfoAnims.end(), name) != showInfoAnims.end();
      if (Engine::SceneObject* info = callInfoView.Get())
        info->SetActive(shown);
    });
}

// ---- bubble ----

UI_ConversationCharacterBubble::~UI_ConversationCharacterBubble() {
  ClearTweens();
  MarkDestroyed();
}

// Only the configured fields are handed to the visitor. Run-time state such as the loaded figure,
// the sequence and the load counter is left out and is rebuilt by Show.
void UI_ConversationCharacterBubble::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("tweenRoot", tweenRoot);
  visitor.Field("background", background);
  visitor.Field("characterHolder", characterHolder);
  visitor.Field("animDirection", animDirection);
  visitor.Field("animAlpha", animAlpha);
  visitor.Field("animScale", animScale);
  visitor.Field("showTime", showTime);
  visitor.Field("hideTime", hideTime);
  visitor.Field("isFlipped", isFlipped);
}

void UI_ConversationCharacterBubble::ClearBeforeDespawn() {
  Clear();
  UI_Behaviour::ClearBeforeDespawn();
}

// The member is emptied before Kill, so code that runs during the kill already sees IsAnimating as
// false.
void UI_ConversationCharacterBubble::ClearTweens() {
  Engine::Sequence* running = tweener.Get();
  tweener.Reset();
  if (running != nullptr)
    running->Kill();
}

// World position of the background image, or the zero vector when there is none; a caller cannot
// tell that case from a bubble standing at the origin.
glm::vec3 UI_ConversationCharacterBubble::BubbleCenter() const {
  const Engine::Image* image = background.Get();
  return image != nullptr ? image->GetSceneObject().GetTransform().Position() : glm::vec3(0.0f);
}

void UI_ConversationCharacterBubble::SetBackground(eCharacterMood mood) {
  try {
    SetImageSprite(background.Get(), UI_CharactersBubblesStorage::GetCharacterBubble(mood));
  } catch (const std::exception& error) {
    ConversationCharactersLog().Error(std::string("The bubble background is missing: ") +
                                      error.what());
  }
}

// Colour is read, changed and written back so that the tint in the other three channels survives.
void UI_ConversationCharacterBubble::SetBackgroundAlpha(float alpha) {
  if (Engine::Image* image = background.Get()) {
    glm::vec4 color = image->Color();
    color.a = alpha;
    image->SetColor(color);
  }
}

// Takes one of two routes. The speaker already on stage is refreshed in place and the callback
// runs before this returns; any other speaker restarts the bubble from its start pose, and the
// callback waits for the entrance to finish.
void UI_ConversationCharacterBubble::Show(const UI_ConversationCharacterInfo& characterInfo,
                                          Done callback) {
  GetSceneObject().SetActive(true);
  if (modelData && modelData->CharacterId == characterInfo.CharacterId &&
      modelData->IsPhone == characterInfo.IsPhone) {
    // The old emotion must be read before modelData is overwritten, or the comparison below would
    // find no change and the figure would keep its old loop.
    const eCharacterEmotion shown = modelData->Emotion;
    modelData = characterInfo;
    SetBackground(characterInfo.Mood);
    if (!characterInfo.IsPhone && characterInfo.Emotion != shown)
      if (UI_SpineVisualController* figure = CharacterAnimator())
        figure->PlayAnimation(EmotionAnimation(characterInfo.Emotion), true);
    if (callback)
      callback();
    return;
  }
  // The new data is stored before the load starts because OnFigureLoaded reads it to choose
  // between phone and figure. Stopping the old sequence matters when the bubble is reused while
  // still leaving: the end of that exit calls Clear, which would remove the new speaker.
  modelData = characterInfo;
  ClearTweens();
  DestroyFigure();
  Engine::RectTransform* root = tweenRoot.Get();
  if (root != nullptr) {
    // The start pose is set before loading, so the bubble waits small, off to its side and at
    // animAlpha while the figure arrives. With the defaults it then grows from 0.4 to 1 in 0.4
    // seconds.
    root->SetLocalScale(animScale);
    root->SetAnchoredPosition3D(
        ConversationOutPosition(*root, root->AnchoredPosition3D(), animDirection));
  }
  SetBackgroundAlpha(animAlpha);
  SetBackground(characterInfo.Mood);

  std::string path;
  if (characterInfo.IsPhone) {
    const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
    // Without global prefabs the path stays empty and is caught by the check below, the same as a
    // character whose data names no prefab.
    path = prefabs != nullptr ? prefabs->prefab_conversation_player_phone() : std::string();
  } else if (const auto* data = FindCharacter(characterInfo.CharacterId)) {
    path = data->conversationdata().prefabname();
  } else {
    ConversationCharactersLog().Error("Element with " + characterInfo.CharacterId +
                                      " not found: the conversation character has no view data.");
    StartShowAnimation(std::move(callback));
    return;
  }
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    ConversationCharactersLog().Error("The figure of '" + characterInfo.GetSpeakerId() +
                                      "' has no loadable template '" + path + "'");
    StartShowAnimation(std::move(callback));
    return;
  }
  // Each load gets its own number, which the callback compares on arrival. If load 1 is pending
  // and Clear raises the counter to 2, the late figure sees 1 against 2, is destroyed and starts
  // no animation.
  const uint32_t request = ++loadRequest;
  loadCallbacks.Clear();
  // Without a holder the figure is parented to the bubble's own object.
  Engine::SceneObject* holder = characterHolder.Get() != nullptr
                                    ? &characterHolder.Get()->GetSceneObject()
                                    : &GetSceneObject();
  // Set before the call because the callback may run inside Load. It then clears the flag, and the
  // check after the call leaves the handle unstored; otherwise IsLoading would stay true for a
  // load that has finished.
  loading = true;
  auto handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      path, loadCallbacks,
      Callback<Engine::SceneObject*>(this,
                                     [this, request, callback](Engine::SceneObject* figure) {
                                       if (request != loadRequest) {
                                         if (figure != nullptr)
                                           BaseUtils::Destroy(figure);
                                         return;
                                       }
                                       loading = false;
                                       loader.reset();
                                       OnFigureLoaded(figure, callback);
                                     }),
      holder);
  // A load served inside the call has already arrived.
  if (loading && request == loadRequest)
    loader = std::move(handle);
}

// A null figure skips the setup but still starts the entrance, so a failed load does not hold up
// the conversation.
void UI_ConversationCharacterBubble::OnFigureLoaded(Engine::SceneObject* figure, Done callback) {
  if (figure != nullptr) {
    figureObject = figure;
    UI_SpineVisualController* controller =
        figure->GetComponentInChildren<UI_SpineVisualController>();
    characterAnimator = controller;
    // A figure template names its graphic by holding it; the controller
    // gets it here.
    if (controller != nullptr && controller->Graphic() == nullptr)
      controller->SetGraphic(figure->GetComponentInChildren<UI_SkeletonGraphic>());
    if (modelData && modelData->IsPhone) {
      if (auto* phone = figure->GetComponentInChildren<UI_ConversationCharacter_Phone>()) {
        // An exception while filling in the caller is logged and stops here, so the entrance below
        // still starts and the done callback is not lost.
        try {
          phone->MountData(modelData->PhoneCharacterId, isFlipped);
        } catch (const std::exception& error) {
          ConversationCharactersLog().Error(std::string("The phone cannot show its caller: ") +
                                            error.what());
        }
      }
    } else if (controller != nullptr && modelData) {
      controller->PlayAnimation(EmotionAnimation(modelData->Emotion), true);
    }
  }
  StartShowAnimation(std::move(callback));
}

// Move, scale and fade are all inserted at time 0 and so run side by side. A missing root or
// background only leaves out its own part, and the sequence with its completion handler is made
// regardless.
void UI_ConversationCharacterBubble::StartShowAnimation(Done callback) {
  Engine::RectTransform* root = tweenRoot.Get();
  Engine::Image* image = background.Get();
  auto made = Engine::Tweens::NewSequence();
  if (root != nullptr) {
    auto move = Engine::Tweens::AnchorPos(*root, glm::vec2(0.0f), showTime);
    move->SetEase(Engine::Ease::OutBack);
    made->Insert(0.0f, *move);
    auto scale = Engine::Tweens::Scale(*root, glm::vec3(1.0f), showTime);
    scale->SetEase(Engine::Ease::OutBack);
    made->Insert(0.0f, *scale);
  }
  if (image != nullptr) {
    auto fade = Engine::Tweens::Fade(*image, 1.0f, showTime);
    fade->SetEase(Engine::Ease::OutQuad);
    made->Insert(0.0f, *fade);
  }
  made->SetLink(GetSceneObject());
  // The handler holds the bubble weakly, so it may outlive it; the callback is still called in
  // that case.
  WeakRef<UI_ConversationCharacterBubble> self(this);
  // The reference is emptied before the callback runs. The callback may start another Show or
  // Hide, and resetting afterwards would drop the sequence that one had just stored.
  made->OnComplete([self, callback] {
    if (UI_ConversationCharacterBubble* bubble = self.Target())
      bubble->tweener.Reset();
    if (callback)
      callback();
  });
  tweener = made;
}

// The speaker is forgotten at once, so HasCharacter is false while the figure remains visible
// until the exit ends. That is also why showing the same character again takes the full route.
void UI_ConversationCharacterBubble::Hide(Done callback) {
  modelData.reset();
  ClearTweens();
  Engine::RectTransform* root = tweenRoot.Get();
  if (root != nullptr) {
    // The exit always starts from the fully shown pose. An entrance stopped halfway, say at scale
    // 0.7, jumps to scale 1, position 0 and alpha 1 before leaving.
    root->SetLocalScale(glm::vec3(1.0f));
    root->SetAnchoredPosition3D(glm::vec3(0.0f));
  }
  SetBackgroundAlpha(1.0f);
  auto made = Engine::Tweens::NewSequence();
  if (root != nullptr) {
    auto move = Engine::Tweens::AnchorPos3D(
        *root, ConversationOutPosition(*root, glm::vec3(0.0f), animDirection), hideTime);
    move->SetEase(Engine::Ease::InBack);
    made->Insert(0.0f, *move);
    auto scale = Engine::Tweens::Scale(*root, animScale, hideTime);
    scale->SetEase(Engine::Ease::InBack);
    made->Insert(0.0f, *scale);
  }
  if (Engine::Image* image = background.Get()) {
    auto fade = Engine::Tweens::Fade(*image, 0.0f, hideTime);
    fade->SetEase(Engine::Ease::OutQuad);
    made->Insert(0.0f, *fade);
  }
  made->SetLink(GetSceneObject());
  WeakRef<UI_ConversationCharacterBubble> self(this);
  made->OnComplete([self, callback] {
    if (UI_ConversationCharacterBubble* bubble = self.Target()) {
      // Emptying the reference first means the ClearTweens inside Clear finds nothing to kill,
      // rather than killing the sequence whose completion is running. The callback comes last and
      // sees an empty, inactive bubble.
      bubble->tweener.Reset();
      bubble->Clear();
    }
    if (callback)
      callback();
  });
  tweener = made;
}

// The figure is held weakly, so one already destroyed elsewhere gives null and is not destroyed
// twice.
void UI_ConversationCharacterBubble::DestroyFigure() {
  if (Engine::SceneObject* figure = figureObject.Target())
    BaseUtils::Destroy(figure);
  figureObject.Reset();
  characterAnimator.Reset();
}

// Brings the bubble to its empty state and may be called repeatedly. Raising the counter makes a
// load still under way count as outdated, so neither its figure nor its done callback comes
// through.
void UI_ConversationCharacterBubble::Clear() {
  ClearTweens();
  ++loadRequest;
  loading = false;
  loadCallbacks.Clear();
  loader.reset();
  modelData.reset();
  DestroyFigure();
  GetSceneObject().SetActive(false);
}

// Returns false while a figure is still loading, because Show has dropped the old sequence and the
// new one is made only after the load.
bool UI_ConversationCharacterBubble::TrySkip() {
  Engine::Sequence* running = tweener.Get();
  if (running == nullptr)
    return false;
  running->Complete();
  return true;
}

// The second data entry holds a comma-separated list of animations. "*wave,sit" sets the idle
// flag, drops the star and queues wave and sit with sit as the idle; "wave" alone plays once
// without becoming the idle.
void UI_ConversationCharacterBubble::OnDialogEvent(const DialogEventArgs& args) {
  if (args.Type() != "CharAnim")
    return;
  UI_SpineVisualController* figure = CharacterAnimator();
  if (args.Data.size() < 2) {
    ConversationCharactersLog().Warn("A CharAnim marker names no animation");
    return;
  }
  if (figure == nullptr)
    return;
  std::string list = args.Data[1];
  const bool setLastAsIdle = !list.empty() && list.front() == '*';
  if (setLastAsIdle)
    list.erase(0, 1);
  std::vector<std::string> names;
  size_t from = 0;
  // For "a,b" the loop finds the comma at 1, stores "a" and moves on to index 2; the text after
  // the last comma is added below the loop, which also covers a list with no comma.
  for (size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', from)) {
    names.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  names.push_back(list.substr(from));
  // Filtering comes before counting, so the idle flag falls on the last name that survives. If sit
  // is unknown in "*wave,sit", wave is played as the idle.
  names = KnownAnimations(*figure, names);
  if (names.size() > 1)
    figure->PlayAnimationQueue(names, setLastAsIdle);
  else if (names.size() == 1)
    figure->PlayAnimation(names.front(), setLastAsIdle);
}

// ---- ring ----

UI_ConversationCharacters::~UI_ConversationCharacters() {
  MarkDestroyed();
}

void UI_ConversationCharacters::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("charactersBubbles", charactersBubbles);
}

// Clearing here switches off each bubble, so none shows before its first speaker.
void UI_ConversationCharacters::OnConstructed() {
  UI_Behaviour::OnConstructed();
  Clear();
}

// The ring is captured weakly because a bubble's sequence or load may finish after the ring is
// gone; the callback then does nothing.
UI_ConversationCharacterBubble::Done UI_ConversationCharacters::CompleteCallback() {
  WeakRef<UI_ConversationCharacters> self(this);
  return [self] {
    if (UI_ConversationCharacters* ring = self.Target())
      ring->Complete();
  };
}

// The flag is set before the event so that a listener asking IsCompleted already gets true.
void UI_ConversationCharacters::Complete() {
  isCompleted = true;
  onComplete.Invoke();
}

void UI_ConversationCharacters::ShowCharacter(const UI_ConversationCharacterInfo& characterInfo) {
  // Reset first because completion can happen inside this very call, for instance when the speaker
  // has not changed; a later reset would wipe that result.
  isCompleted = false;
  const size_t count = charactersBubbles.Size();
  // With no bubbles the ring completes immediately, which also keeps the modulo below from
  // dividing by zero.
  if (count == 0) {
    Complete();
    return;
  }
  UI_ConversationCharacterBubble* current = currentBubble.Target();
  if (current != nullptr) {
    const bool same = current->HasCharacter()
                          ? current->CharacterId() == characterInfo.CharacterId &&
                                current->IsPhone() == characterInfo.IsPhone
                          : !characterInfo.IsPhone;
    if (same && current->HasCharacter()) {
      current->Show(characterInfo, CompleteCallback());
      return;
    }
    // The leaving bubble gets no callback, so completion is reported by the entering one alone.
    current->Hide(nullptr);
    // Steps round the ring: with two bubbles, index 1 gives (1 + 1) % 2 = 0. With one bubble the
    // index stays 0, and Show stops the exit just begun on that same bubble.
    bubbleIndex = static_cast<int32_t>((static_cast<size_t>(bubbleIndex) + 1) % count);
  } else {
    bubbleIndex = 0;
  }
  currentBubble = charactersBubbles[static_cast<size_t>(bubbleIndex)];
  if (UI_ConversationCharacterBubble* next = currentBubble.Target())
    next->Show(characterInfo, CompleteCallback());
  else
    Complete();
}

// With no current bubble this does nothing and raises no completion, so a caller should not wait
// for one.
void UI_ConversationCharacters::HideCharacter() {
  UI_ConversationCharacterBubble* current = currentBubble.Target();
  if (current == nullptr)
    return;
  isCompleted = false;
  current->Hide(CompleteCallback());
  // The bubble is released while its exit still runs. It no longer receives dialog events or
  // skips, and the next speaker starts again from bubble 0.
  currentBubble.Reset();
  bubbleIndex = 0;
}

bool UI_ConversationCharacters::TrySkip() {
  UI_ConversationCharacterBubble* current = currentBubble.Target();
  return current != nullptr && current->HasCharacter() && current->TrySkip();
}

void UI_ConversationCharacters::OnDialogEvent(const DialogEventArgs& args) {
  if (UI_ConversationCharacterBubble* current = currentBubble.Target())
    current->OnDialogEvent(args);
}

// The result says whether a bubble is current, not whether it has a background; center is written
// in both cases and is zero on false.
bool UI_ConversationCharacters::TryGetActiveBubbleCenter(glm::vec3& center) const {
  if (UI_ConversationCharacterBubble* current = currentBubble.Target()) {
    center = current->BubbleCenter();
    return true;
  }
  center = glm::vec3(0.0f);
  return false;
}

// Empties all bubbles and restarts the ring at 0. It neither sets isCompleted nor raises the
// completion event itself.
void UI_ConversationCharacters::Clear() {
  for (size_t i = 0; i < charactersBubbles.Size(); ++i)
    if (UI_ConversationCharacterBubble* bubble = charactersBubbles[i])
      bubble->Clear();
  currentBubble.Reset();
  bubbleIndex = 0;
}

}  // namespace CoreGame
