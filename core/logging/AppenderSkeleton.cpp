/*
 * Drops events below the threshold before they reach a subclass's Append, and renders the rest to
 * text for subclasses that call RenderText.
 */
#include "core/logging/AppenderSkeleton.h"

#include <cctype>

#include "core/logging/ConsoleAppender.h"

namespace CoreGame {

void AppenderSkeleton::DoAppend(const LogEvent& event) {
  // OFF needs its own test, since an event whose level is itself OFF would pass the comparison.
  if (event.level < threshold_ || threshold_ == Level::OFF)
    return;
  Append(event);
}

std::optional<Level> AppenderSkeleton::ParseLevel(std::string_view text) {
  std::string upper;
  for (char c : text)
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (Level level : {Level::ALL, Level::DEBUG, Level::INFO, Level::WARN, Level::ERROR,
                      Level::FATAL, Level::OFF}) {
    if (upper == LevelName(level))
      return level;
  }
  return std::nullopt;
}

bool AppenderSkeleton::SetOption(std::string_view name, std::string_view value) {
  if (name == "Threshold") {
    // Text that names no level keeps the old threshold, yet the option still counts as known.
    if (auto level = ParseLevel(value))
      threshold_ = *level;
    return true;
  }
  return false;
}

std::string AppenderSkeleton::RenderText(const LogEvent& event) const {
  std::string text;
  // A layout supplies its own line break after the event; only the fallback branch adds one.
  if (layout_) {
    layout_->Format(text, event);
    if (layout_->IgnoresException() && event.exceptionText) {
      text += *event.exceptionText;
      text += '\n';
    }
  } else {
    text = ConsoleAppender::Layout(event);
    text += '\n';
    if (event.exceptionText) {
      text += *event.exceptionText;
      text += '\n';
    }
  }
  return text;
}

}  // namespace CoreGame
