/*
 * Passes colours, sprites and text on to whichever of the three optional parts are assigned,
 * skipping the others silently.
 */
#include "view/ui/framework/UI_Element.h"

#include "engine/scene/FieldVisitor.h"
#include "view/ui/framework/UI_Style.h"

namespace CoreGame {

namespace {

// The null check lives here so that the MountData overloads can pass an unassigned part directly.
void SetSprite(Engine::Image* image, const Engine::AssetRef& sprite) {
  if (image != nullptr)
    image->SetSpriteName(sprite.Path());
}

}  // namespace

void UI_Element::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("background", background);
  visitor.Field("icon", icon);
  visitor.Field("label", label);
}

// A null style leaves the present colours as they are.
void UI_Element::SetStyle(UI_Style* style) {
  if (style == nullptr)
    return;
  if (Engine::TextLabel* text = label.Get())
    text->SetColor(style->TextColor());
  if (Engine::Image* image = icon.Get())
    image->SetColor(style->ContentColor());
  if (Engine::Image* image = background.Get())
    image->SetColor(style->BackgroundColor());
}

void UI_Element::MountData(const std::string& text,
                           const Engine::AssetRef& iconSprite,
                           const Engine::AssetRef& backgroundSprite) {
  MountData(text);
  MountData(iconSprite, backgroundSprite);
}

void UI_Element::MountData(const Engine::AssetRef& iconSprite,
                           const Engine::AssetRef& backgroundSprite) {
  SetSprite(icon.Get(), iconSprite);
  SetSprite(background.Get(), backgroundSprite);
}

void UI_Element::MountData(const std::string& text, const Engine::AssetRef& image) {
  MountData(text);
  SetSprite(icon.Get() != nullptr ? icon.Get() : background.Get(), image);
}

// Without an icon this does nothing; unlike the overload taking a text and one image, it does not
// fall back to the background.
void UI_Element::MountData(const Engine::AssetRef& image) {
  SetSprite(icon.Get(), image);
}

void UI_Element::MountData(const std::string& text) {
  if (Engine::TextLabel* l = label.Get())
    l->SetText(text);
}

}  // namespace CoreGame
