/*
 * Keeps two images in the colours of a chosen style. The public type field holds the wish and a
 * private copy holds what was last applied; the frame update compares them and calls SetColorStyle
 * when they differ, which looks the style up and paints.
 */
#include "view/ui/controls/UI_ColorStyleSetter.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

namespace {

ILog& ColorStyleSetterLog() {
  // The static looks the logger up once, on first use.
  static const auto log = LogManager::GetLogger("UI_ColorStyleSetter");
  return *log;
}

const char* TypeName(eColorStyleType type) {
  switch (type) {
    case eColorStyleType::NotSpecified:
      return "NotSpecified";
    case eColorStyleType::GreenLight:
      return "GreenLight";
    case eColorStyleType::GreenDark:
      return "GreenDark";
    case eColorStyleType::YellowLight:
      return "YellowLight";
    case eColorStyleType::YellowDark:
      return "YellowDark";
    case eColorStyleType::PinkDark:
      return "PinkDark";
    case eColorStyleType::BrownLight:
      return "BrownLight";
    case eColorStyleType::BrownDark:
      return "BrownDark";
    case eColorStyleType::GrayLight:
      return "GrayLight";
    case eColorStyleType::GrayDark:
      return "GrayDark";
  }
  // Reached only by a value outside the listed enumerators, such as a number cast to the type.
  return "Unknown";
}

}  // namespace

void UI_ColorStyleSetter::Describe(Engine::FieldVisitor& visitor) {
  Engine::Component::Describe(visitor);
  visitor.Field("colorStyleType", colorStyleType);
  visitor.Field("mainImage", mainImage);
  visitor.Field("darkImage", darkImage);
}

// The field can be written directly, without SetColorStyle, and this comparison is what notices
// it.
void UI_ColorStyleSetter::OnFrameUpdate() {
  if (colorStyleType != currentColorStyleType)
    SetColorStyle(colorStyleType);
}

void UI_ColorStyleSetter::SetColorStyle(eColorStyleType type) {
  if (type == currentColorStyleType)
    return;
  colorStyleType = type;
  currentColorStyleType = type;
  // Nothing is painted for NotSpecified, so the images keep their last colours.
  if (type == eColorStyleType::NotSpecified)
    return;
  const UI_ColorStyle* style = UI_ColorStylesStorage::Instance().FindFirst(type);
  if (style == nullptr) {
    // Both fields are reset together: if only one were, the next frame would see a difference and
    // start another change.
    colorStyleType = eColorStyleType::NotSpecified;
    currentColorStyleType = eColorStyleType::NotSpecified;
    ColorStyleSetterLog().Warn(
        std::string("Wrong setting UI_ColorStylesStorage, storage haven't ") + TypeName(type));
    return;
  }
  // Either image may be unset; the other is still painted.
  if (Engine::Image* image = mainImage.Get())
    image->SetColor(style->BackgroundMainColor());
  if (Engine::Image* image = darkImage.Get())
    image->SetColor(style->BackgroundDarkColor());
}

}  // namespace CoreGame
