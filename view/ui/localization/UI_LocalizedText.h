#pragma once
// UI_LocalizedTMPBase: puts the translation of its text id into its label
// when prepared (a missing translation shows the id), and again whenever
// the language's texts change (the UI outlives a reload in another
// language). A new TextId takes effect at the next preparation or language
// change only. The translation is shown as it stands, never used as a
// format. UI_LocalizedText also paints the label
// with the text colour of the style named styleName, when one is named.
// Main thread only.
#include <string>

#include "core/components/GameBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

namespace CoreGame {

class UI_LocalizedTMPBase : public GameBehaviour {
 public:
  ~UI_LocalizedTMPBase() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  const std::string& TextId() const { return textId; }
  void SetTextId(std::string value) { textId = std::move(value); }

  Engine::Ref<Engine::TextLabel> textComp;
  std::string textId;

 protected:
  void InitialPrepare() override;

 private:
  void WriteText();
};

class UI_LocalizedText : public UI_LocalizedTMPBase {
 public:
  ~UI_LocalizedText() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  std::string styleName;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
