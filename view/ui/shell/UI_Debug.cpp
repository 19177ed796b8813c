/*
 * Fills a label with the player's id and name for tester profiles and hides it for others, once,
 * when the widget is prepared.
 */
#include "view/ui/shell/UI_Debug.h"

#include <string>

#include "pdata/pdata_shared.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "rules/HandlersUtils.h"
#include "view/world/services/IAppState_Lobby.h"

namespace CoreGame {

UI_Debug::~UI_Debug() {
  MarkDestroyed();
}

void UI_Debug::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("debugLabel", debugLabel);
}

void UI_Debug::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  Engine::TextLabel* label = debugLabel.Get();
  if (label == nullptr)
    return;
  // A missing lobby or profile counts as not a tester, so the label ends up hidden.
  IAppState_Lobby* lobby = IAppState_Lobby::Instance();
  const pdata::PDataShared* profile = lobby != nullptr ? lobby->ProfileData() : nullptr;
  const bool tester =
      profile != nullptr && CoreGameImpl::Requests::Handlers::HandlersUtils::IsProfileAttrsSet(
                                *profile, {pdata::ProfileAttr_Tester});
  label->GetSceneObject().SetActive(tester);
  // Beyond this point profile is known to be non-null, since tester can only be true with one, so
  // the reads below need no check of their own.
  if (!tester)
    return;
  // The id and the name are the player's own: markup in them shows as typed.
  std::string text =
      profile->settings().commoninfo().userid() + " / " + profile->settings().namedata().name();
  label->SetText(label->RichTextEnabled() ? Engine::TextLabel::Escape(text) : text);
}

}  // namespace CoreGame
