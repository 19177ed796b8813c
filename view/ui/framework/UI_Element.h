#pragma once
// UI_Element: a small UI element of an optional background, icon and label.
// SetStyle paints what is present (label: text colour, icon: content colour,
// background: background colour). MountData fills what it is given; with a
// text and one image the image goes to the icon when there is one, else to
// the background. Sprites are named by resource path. Its label is what the
// world view's visual effects write their counts on (IUI_Element).
// Main thread only.
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/ui/IUI_Element.h"

namespace CoreGame {

class UI_Element : public UI_Behaviour, public IUI_Element {
 public:
  ~UI_Element() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Image* Icon() const { return icon.Get(); }

  void SetStyle(UI_Style* style) override;
  void MountData(const std::string& text,
                 const Engine::AssetRef& iconSprite,
                 const Engine::AssetRef& backgroundSprite);
  void MountData(const Engine::AssetRef& iconSprite, const Engine::AssetRef& backgroundSprite);
  void MountData(const std::string& text, const Engine::AssetRef& image) override;
  void MountData(const Engine::AssetRef& image);
  void MountData(const std::string& text) override;

  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> label;
};

}  // namespace CoreGame
