/*
 * Turns a count, or a count with its maximum, into label text. Both SetCount forms first compare
 * with the stored numbers, then build the digits in a member buffer and pass them to WriteText,
 * the one method here that touches the label. The numbers are stored even when no label is bound.
 */
#include "view/ui/spices/CountWidget.h"

#include <charconv>

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

namespace {

void AppendNumber(std::string& sb, uint32_t value) {
  // A uint32_t has at most 10 digits (4294967295), so 16 chars are enough and the error code of
  // to_chars needs no test.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  sb.append(digits, end);
}

}  // namespace

void CountWidget::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("countWidget.countWidget", countWidget);
  visitor.Field("countWidget.currentCountText", currentCountText);
}

void CountWidget::SetActive(bool value) {
  if (Engine::SceneObject* o = countWidget.Get())
    o->SetActive(value);
}

void CountWidget::SetCount(uint32_t count) {
  if (count == currentCount)
    return;
  currentCount = count;
  sb.clear();
  AppendNumber(sb, count);
  WriteText(sb);
}

void CountWidget::WriteText(const std::string& text) {
  ++textWrites;
  if (Engine::TextLabel* label = currentCountText.Get())
    label->SetText(text);
}

std::string CountWidget::ToString() const {
  const Engine::SceneObject* o = countWidget.Get();
  const Engine::TextLabel* label = currentCountText.Get();
  return std::string("CountWidget{active: ") +
         (o != nullptr && o->ActiveSelf() ? "true" : "false") +
         ", value: " + std::to_string(currentCount) +
         ", text: " + (label != nullptr ? label->Text() : std::string()) + "}";
}

void CountWithMaxWidget::SetCount(uint32_t count, uint32_t maxCount) {
  // A change of either number rewrites the whole text: 5 of 8 gives "5/8", and a new maximum of 9
  // gives "5/9".
  if (count == currentCount && maxCount == currentMaxCount)
    return;
  currentCount = count;
  currentMaxCount = maxCount;
  sbMax.clear();
  AppendNumber(sbMax, count);
  sbMax += '/';
  AppendNumber(sbMax, maxCount);
  WriteText(sbMax);
}

}  // namespace CoreGame
