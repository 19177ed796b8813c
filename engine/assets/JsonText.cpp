#include "engine/assets/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/HexDigit.h"

namespace Engine {

namespace {

using json = nlohmann::json;

constexpr int kJsonMaxDepth = 512;

class JsonTextReader {
 public:
  explicit JsonTextReader(std::string_view text)
      : p_(text.data()), end_(text.data() + text.size()) {}

  // False for anything the caller leaves to nlohmann.
  bool Document(json& out) {
    SkipSpace();
    if (!Value(out, 0))
      return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
      ++p_;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return false;
    p_ += word.size();
    return true;
  }

  bool Value(json& out, int depth) {
    if (p_ == end_)
      return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        out = json::string_t();
        return String(*out.get_ptr<json::string_t*>());
      }
      case 't':
        out = true;
        return Literal("true");
      case 'f':
        out = false;
        return Literal("false");
      case 'n':
        out = nullptr;
        return Literal("null");
      default:
        return Number(out);
    }
  }

  // At an object's or array's opener: steps past it and the space after;
  // `closed` when its closer follows at once (stepped past too).
  bool Open(int depth, char closer, bool& closed) {
    if (depth > kJsonMaxDepth)
      return false;
    ++p_;
    SkipSpace();
    closed = p_ != end_ && *p_ == closer;
    if (closed)
      ++p_;
    return true;
  }

  // After an entry: steps past the comma and the space after, or past the
  // closer (`closed`); false for anything else.
  bool AfterEntry(char closer, bool& closed) {
    SkipSpace();
    if (p_ == end_)
      return false;
    closed = *p_ == closer;
    if (!closed && *p_ != ',')
      return false;
    ++p_;
    if (!closed)
      SkipSpace();
    return true;
  }

  bool Object(json& out, int depth) {
    bool closed = false;
    if (!Open(depth, '}', closed))
      return false;
    out = json::object();
    auto& members = *out.get_ptr<json::object_t*>();
    std::string key;
    while (!closed) {
      if (p_ == end_ || *p_ != '"')
        return false;
      key.clear();
      if (!String(key))
        return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':')
        return false;
      ++p_;
      SkipSpace();
      // A repeated key takes the later value, as nlohmann's reader does.
      if (!Value(members[key], depth) || !AfterEntry('}', closed))
        return false;
    }
    return true;
  }

  bool Array(json& out, int depth) {
    bool closed = false;
    if (!Open(depth, ']', closed))
      return false;
    out = json::array();
    auto& items = *out.get_ptr<json::array_t*>();
    while (!closed) {
      if (!Value(items.emplace_back(), depth) || !AfterEntry(']', closed))
        return false;
    }
    return true;
  }

  bool Hex4(uint32_t& code) {
    if (end_ - p_ < 4)
      return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigitValue(p_[i]);
      if (digit < 0)
        return false;
      code = code * 16 + static_cast<uint32_t>(digit);
    }
    p_ += 4;
    return true;
  }

  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // After '\': one escape.
  bool Escape(std::string& out) {
    if (p_ == end_)
      return false;
    const char c = *p_++;
    // Each one-letter escape, then the character it stands for.
    static constexpr std::string_view kOneLetter = "\"\"\\\\//b\bf\fn\nr\rt\t";
    for (size_t i = 0; i < kOneLetter.size(); i += 2) {
      if (kOneLetter[i] == c) {
        out.push_back(kOneLetter[i + 1]);
        return true;
      }
    }
    if (c != 'u')
      return false;
    uint32_t code = 0;
    if (!Hex4(code))
      return false;
    if (code >= 0xDC00 && code <= 0xDFFF)
      return false;  // a low surrogate alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
        return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
        return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (the byte ranges
  // of the Unicode standard's table, which nlohmann checks too).
  bool Utf8() {
    const auto byte = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const unsigned char lead = byte(0);
    const auto within = [&](ptrdiff_t i, unsigned char lo, unsigned char hi) {
      return end_ - p_ > i && byte(i) >= lo && byte(i) <= hi;
    };
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = within(1, 0x80, 0xBF) ? 2 : 0;
    } else if (lead == 0xE0) {
      length = within(1, 0xA0, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      length = within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead == 0xED) {
      length = within(1, 0x80, 0x9F) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead == 0xF0) {
      length = within(1, 0x90, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    } else if (lead == 0xF4) {
      length = within(1, 0x80, 0x8F) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (length == 0)
      return false;
    p_ += static_cast<ptrdiff_t>(length);
    return true;
  }

  // At the opening quote; appends the text to `out`.
  bool String(std::string& out) {
    ++p_;
    while (true) {
      const char* run = p_;
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
          break;
        ++p_;
      }
      out.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_)
        return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        ++p_;
        if (!Escape(out))
          return false;
        continue;
      }
      if (c < 0x20)
        return false;
      const char* start = p_;
      if (!Utf8())
        return false;
      out.append(start, static_cast<size_t>(p_ - start));
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Number(json& out) {
    const char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !Digit(*p_))
      return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_))
        return false;
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
        ++p_;
      if (p_ == end_ || !Digit(*p_))
        return false;
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    if (integral) {
      // Out of range: nlohmann reads it as a double; left to it.
      if (negative) {
        int64_t value = 0;
        const auto [at, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || at != p_)
          return false;
        out = json(static_cast<json::number_integer_t>(value));
      } else {
        uint64_t value = 0;
        const auto [at, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || at != p_)
          return false;
        out = json(static_cast<json::number_unsigned_t>(value));
      }
      return true;
    }
    double value = 0;
    const auto [at, error] = std::from_chars(start, p_, value);
    if (error != std::errc() || at != p_ || !std::isfinite(value))
      return false;
    out = json(static_cast<json::number_float_t>(value));
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

std::optional<nlohmann::json> TryParseJson(std::string_view text) {
  json out;
  JsonTextReader reader(text);
  if (!reader.Document(out))
    return std::nullopt;
  return out;
}

}  // namespace Engine
