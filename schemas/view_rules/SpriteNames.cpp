/*
 * Builds the text for a missing sprite and picks icon names out of view data, returning pointers
 * into the message, which are valid only while it lives unchanged.
 */
#include "schemas/view_rules/SpriteNames.h"

namespace ViewRules {

std::string SpriteNotFoundText(std::string_view name) {
  std::string text = "Not found sprite with name: '";
  text.append(name).append("'");
  return text;
}

const std::string* VisibleSmallIcon(const client_view_data::ViewData_Icons* icons) {
  // The null test must come first, because the second operand dereferences icons.
  if (icons == nullptr || icons->small_icon().empty())
    return nullptr;
  return &icons->small_icon();
}

const std::string* VisibleOriginalImage(const client_view_data::ViewData_Icons* icons) {
  if (icons == nullptr || icons->original_image().empty())
    return nullptr;
  return &icons->original_image();
}

}  // namespace ViewRules
