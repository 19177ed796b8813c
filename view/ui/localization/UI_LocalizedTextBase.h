#pragma once
// UI_LocalizedTextBase: puts the translation of a fixed text id into a text
// label when the component wakes (after a template bound its fields), and
// again whenever the language's texts change. The translation is shown as
// it stands: it is data, never a format. Writing TextId later changes only
// the stored id until the next language change.
// Main thread only.
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class TextLabel;
}

namespace Kelvra::Game::UI {

class UI_LocalizedTextBase : public Engine::Component {
 public:
  const std::string& TextId() const { return textId; }
  void SetTextId(std::string value) { textId = std::move(value); }

  // textComp, textId
  void Describe(Engine::FieldVisitor& visitor) override;
  void Awake() override;

  Engine::Ref<Engine::TextLabel> textComp;
  std::string textId;

 private:
  void WriteText();

  CoreGame::WeakCallbacksStorage languageCallbacks;
};

}  // namespace Kelvra::Game::UI
