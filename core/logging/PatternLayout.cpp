/*
 * Compiles a conversion pattern once into a list of parts, then renders each event by walking that
 * list. Text and newline parts go straight to the output, while other kinds produce a value that
 * Pad fits to the part's width. Setting a new pattern replaces the whole list.
 */
#include "core/logging/PatternLayout.h"

#include <cctype>

namespace CoreGame {
namespace {

std::string DateText(const LogTime& time, bool utc) {
  LogTime shown = time;
  if (utc)
    shown.utcOffsetMinutes = 0;
  // "2020-05-01 12:30:45.123+03:00" -> "2020-05-01 12:30:45,123"
  std::string text = FormatLocalMilliseconds(shown).substr(0, 23);
  text[19] = ',';
  return text;
}

// Width is a minimum, so longer values are not cut. "INFO" becomes " INFO" at width 5 and "INFO "
// at -5.
void Pad(std::string& out, const std::string& value, int width) {
  const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
  if (value.size() >= w) {
    out += value;
  } else if (width < 0) {
    out += value;
    out.append(w - value.size(), ' ');
  } else {
    out.append(w - value.size(), ' ');
    out += value;
  }
}

}  // namespace

void PatternLayout::SetConversionPattern(std::string_view pattern) {
  pattern_ = std::string(pattern);
  parts_.clear();
  hasException_ = false;
  // Joins neighbouring text into one part, so "100%%" is stored as the single text "100%".
  auto literal = [this](std::string_view text) {
    if (text.empty())
      return;
    if (!parts_.empty() && parts_.back().kind == Kind::Text)
      parts_.back().text += text;
    else
      parts_.push_back(Part{Kind::Text, std::string(text), 0});
  };
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t percent = pattern.find('%', i);
    if (percent == std::string_view::npos) {
      literal(pattern.substr(i));
      break;
    }
    literal(pattern.substr(i, percent - i));
    std::size_t j = percent + 1;
    if (j < pattern.size() && pattern[j] == '%') {
      literal("%");
      i = j + 1;
      continue;
    }
    bool left = false;
    if (j < pattern.size() && pattern[j] == '-') {
      left = true;
      ++j;
    }
    int width = 0;
    // The limit stops reading after a fourth significant digit, so width stays at 9999 or less and
    // cannot overflow.
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) &&
           width < 1000)
      width = width * 10 + (pattern[j++] - '0');
    std::size_t nameEnd = j;
    // The name takes in all letters that follow, so "%messageid" is read as the unknown name
    // "messageid", not as "message" plus "id".
    while (nameEnd < pattern.size() && std::isalpha(static_cast<unsigned char>(pattern[nameEnd])))
      ++nameEnd;
    const std::string_view name = pattern.substr(j, nameEnd - j);
    // Kind::Text doubles as the mark for "not recognised" until a name below matches. For
    // "%-5level" the width is -5 and the kind becomes Level.
    Part part{Kind::Text, {}, left ? -width : width};
    std::size_t next = nameEnd;
    if (name == "date" || name == "d") {
      part.kind = Kind::Date;
    } else if (name == "utcdate") {
      part.kind = Kind::UtcDate;
    } else if (name == "level" || name == "p") {
      part.kind = Kind::Level;
    } else if (name == "logger" || name == "c") {
      part.kind = Kind::Logger;
    } else if (name == "thread" || name == "t") {
      part.kind = Kind::Thread;
    } else if (name == "message" || name == "m") {
      part.kind = Kind::Message;
    } else if (name == "exception") {
      part.kind = Kind::Exception;
      // Makes IgnoresException return false, since this layout now prints the error text itself.
      hasException_ = true;
    } else if (name == "newline" || name == "n") {
      part.kind = Kind::Newline;
    } else if (name == "property" && nameEnd < pattern.size() && pattern[nameEnd] == '{') {
      const std::size_t close = pattern.find('}', nameEnd);
      // Without a closing brace the kind stays Text, so "%property{key" is copied as written.
      if (close != std::string_view::npos) {
        part.kind = Kind::Property;
        part.text = std::string(pattern.substr(nameEnd + 1, close - nameEnd - 1));
        next = close + 1;
      }
    }
    if (part.kind == Kind::Text) {
      // Copies the percent sign, width and letters unchanged, then goes on after them. A lone "%"
      // at the end of the pattern also lands here.
      literal(pattern.substr(percent, nameEnd - percent));
      i = nameEnd;
      continue;
    }
    parts_.push_back(std::move(part));
    i = next;
  }
}

bool PatternLayout::SetOption(std::string_view name, std::string_view value) {
  if (name != "ConversionPattern")
    return false;
  SetConversionPattern(value);
  return true;
}

void PatternLayout::Format(std::string& out, const LogEvent& event) const {
  for (const Part& part : parts_) {
    std::string value;
    switch (part.kind) {
      case Kind::Text:
        out += part.text;
        // Continues the loop over parts, so the padding after the switch is skipped.
        continue;
      case Kind::Newline:
        out += '\n';
        continue;
      case Kind::Date:
        value = DateText(event.time, false);
        break;
      case Kind::UtcDate:
        value = DateText(event.time, true);
        break;
      case Kind::Level:
        value = LevelName(event.level);
        break;
      case Kind::Logger:
        value = std::string(event.loggerName);
        break;
      case Kind::Thread:
        value = std::string(event.threadName);
        break;
      case Kind::Message:
        event.message.RenderTo(value);
        break;
      case Kind::Exception:
        // Without an exception the value stays empty, yet a width still yields that many spaces. A
        // missing property acts the same way.
        if (event.exceptionText)
          value = *event.exceptionText;
        break;
      case Kind::Property:
        if (const LogValue* v = event.properties.Find(part.text))
          value = v->ToString();
        break;
    }
    Pad(out, value, part.width);
  }
}

}  // namespace CoreGame
