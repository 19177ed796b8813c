/*
 * Binds the component classes of the cutscene, video, character card, conversation and story
 * tablet screens to string names in the engine's component registry. Every entry has the same
 * shape: the class as template argument and a literal equal to its name. The function keeps no
 * state of its own, and no entry uses the result of another.
 */
#include "view/cutscenes/screens/UiCutsceneScreens.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationCharacters.h"
#include "view/cutscenes/conversations/UI_ConversationMessage.h"
#include "view/cutscenes/conversations/UI_ConversationScene.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"
#include "view/cutscenes/conversations/UI_DialogTextAnimation.h"
#include "view/cutscenes/screens/UI_CharacterCardScreen.h"
#include "view/cutscenes/screens/UI_CutsceneModeScreen.h"
#include "view/cutscenes/screens/UI_TabletScreen.h"
#include "view/cutscenes/screens/UI_VideoScreen.h"
#include "view/cutscenes/screens/UI_VideoScreen_Frame.h"

namespace CoreGame {

// The names are plain literals, not derived from the types, so renaming a class leaves its
// registered name as it was and the compiler reports no mismatch. A new component needs its header
// included above and a line here.
void RegisterCutsceneScreenComponents() {
  Engine::ComponentRegistry::Register<UI_CutsceneModeScreen>("UI_CutsceneModeScreen");
  // Frame and content are separate components, so each is registered under its own name; the frame
  // hands its clip to a UI_VideoScreen.
  Engine::ComponentRegistry::Register<UI_VideoScreen_Frame>("UI_VideoScreen_Frame");
  Engine::ComponentRegistry::Register<UI_VideoScreen>("UI_VideoScreen");
  Engine::ComponentRegistry::Register<UI_CharacterCardScreen>("UI_CharacterCardScreen");
  Engine::ComponentRegistry::Register<UI_CharacterCardScreen_Frame>("UI_CharacterCardScreen_Frame");
  Engine::ComponentRegistry::Register<UI_DialogTextAnimation>("UI_DialogTextAnimation");
  Engine::ComponentRegistry::Register<UI_ConversationMessage>("UI_ConversationMessage");
  Engine::ComponentRegistry::Register<UI_ConversationSceneLayer>("UI_ConversationSceneLayer");
  Engine::ComponentRegistry::Register<UI_ConversationScene>("UI_ConversationScene");
  Engine::ComponentRegistry::Register<UI_ConversationCharacter_Phone>(
      "UI_ConversationCharacter_Phone");
  Engine::ComponentRegistry::Register<UI_ConversationCharacterBubble>(
      "UI_ConversationCharacterBubble");
  Engine::ComponentRegistry::Register<UI_ConversationCharacters>("UI_ConversationCharacters");
  Engine::ComponentRegistry::Register<UI_ConversationAnswer>("UI_ConversationAnswer");
  Engine::ComponentRegistry::Register<UI_ConversationAnswers>("UI_ConversationAnswers");
  Engine::ComponentRegistry::Register<UI_Conversation_CongratulationWindow>(
      "UI_Conversation_CongratulationWindow");
  Engine::ComponentRegistry::Register<UI_ConversationScreen>("UI_ConversationScreen");
  Engine::ComponentRegistry::Register<UI_ConversationScreen_Frame>("UI_ConversationScreen_Frame");
  // The plain description and the quest with an action button derived from it are both registered,
  // as UI_StoryQuestsBlock handles its elements by the base type.
  Engine::ComponentRegistry::Register<UI_StoryQuestDescription>("UI_StoryQuestDescription");
  Engine::ComponentRegistry::Register<UI_StoryQuest>("UI_StoryQuest");
  Engine::ComponentRegistry::Register<UI_StoryQuestsBlock>("UI_StoryQuestsBlock");
  Engine::ComponentRegistry::Register<UI_StoryChapter>("UI_StoryChapter");
  Engine::ComponentRegistry::Register<UI_StorySeason>("UI_StorySeason");
  Engine::ComponentRegistry::Register<UI_TabletScreen>("UI_TabletScreen");
}

}  // namespace CoreGame
