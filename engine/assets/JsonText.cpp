/*
 * Turns JSON text into a tree of JsonValue whose entries and texts lie in blocks owned by a
 * JsonDocument, and converts such trees to and from nlohmann's values. For text, JsonTextReader
 * walks the input and hands what it finds to JsonTreeBuilder, which gathers the entries of open
 * containers on two stacks and moves them into a block as each container closes. The reader
 * reports no error details: a false climbs through every level and Parse returns nullopt. Finish
 * must be called last, as it gives the document its root.
 */
#include "engine/assets/JsonText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/HexDigit.h"

namespace Engine {

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (kind_ != Kind::Object)
    return nullptr;
  // Objects are small and most keys asked for are absent: a scan that
  // compares lengths first beats a search that compares texts.
  for (const Member* m = members_; m != members_ + size_; ++m) {
    // An empty view may have a null data pointer, which memcmp must not be given, so empty keys
    // match on length alone. The first match is enough, since CloseObject leaves no duplicates.
    if (m->key.size() == key.size() &&
        (key.empty() || std::memcmp(m->key.data(), key.data(), key.size()) == 0))
      return &m->value;
  }
  return nullptr;
}

// Makes the values of one document: its blocks, and the members and items
// of the containers still open, which go into a block as each one closes.
class JsonTreeBuilder {
 public:
  // Keeps a reference, so the document must stay in place until Finish has run.
  explicit JsonTreeBuilder(JsonDocument& document) : document_(document) {}

  // Reserves the first block for about `bytes` of values and texts.
  void Expect(size_t bytes) { nextBlock_ = std::max(nextBlock_, bytes); }

  // Scalars fit inside the value itself and need no block, so their setters are static.
  static void Set(JsonValue& v, bool b) {
    v.kind_ = JsonValue::Kind::Boolean;
    v.boolean_ = b;
  }
  static void SetUnsigned(JsonValue& v, uint64_t u) {
    v.kind_ = JsonValue::Kind::Unsigned;
    v.unsigned_ = u;
  }
  static void SetInteger(JsonValue& v, int64_t i) {
    v.kind_ = JsonValue::Kind::Integer;
    v.integer_ = i;
  }
  static void SetFloat(JsonValue& v, double d) {
    v.kind_ = JsonValue::Kind::Float;
    v.float_ = d;
  }
  static void SetNull(JsonValue& v) { v = JsonValue(); }

  // False when the text is too long for a value to hold.
  bool SetText(JsonValue& v, std::string_view text) {
    const char* chars = nullptr;
    // On failure the value is left as it was.
    if (!Keep(text, chars))
      return false;
    v.kind_ = JsonValue::Kind::String;
    v.size_ = static_cast<uint32_t>(text.size());
    v.chars_ = chars;
    return true;
  }
  bool KeepKey(std::string_view text, std::string_view& kept) {
    const char* chars = nullptr;
    if (!Keep(text, chars))
      return false;
    kept = std::string_view(chars, text.size());
    return true;
  }

  // A container's entries are pushed while it is open and closed at once
  // when it ends, so an outer container's open entries stay below.
  size_t ItemsMark() const { return items_.size(); }
  void PushItem(const JsonValue& v) { items_.push_back(v); }
  // Takes the entries above mark and cuts the stack back to it. For [1,[2,3]] the outer mark is 0;
  // after 1 is pushed the inner mark is 1, and 2 and 3 raise the size to 3. Closing the inner
  // array takes two items and returns to size 1, then the inner array is pushed as the outer one's
  // second item.
  bool CloseArray(JsonValue& out, size_t mark) {
    const size_t count = items_.size() - mark;
    // A value stores its size in 32 bits, so a larger count would be cut short.
    if (count > std::numeric_limits<uint32_t>::max())
      return false;
    // Null for an empty array, which is then described by size 0 alone.
    JsonValue* kept = Allocate<JsonValue>(count);
    std::copy(items_.begin() + static_cast<ptrdiff_t>(mark), items_.end(), kept);
    items_.resize(mark);
    // Resets the value first, so nothing of its earlier contents remains.
    out = JsonValue();
    out.kind_ = JsonValue::Kind::Array;
    out.size_ = static_cast<uint32_t>(count);
    out.items_ = kept;
    return true;
  }

  size_t MembersMark() const { return members_.size(); }
  void PushMember(std::string_view key, const JsonValue& v) {
    members_.push_back(JsonValue::Member{key, v});
  }
  // Sorted by key, the last of equal keys kept, as nlohmann's map keeps them.
  bool CloseObject(JsonValue& out, size_t mark) {
    const auto first = members_.begin() + static_cast<ptrdiff_t>(mark);
    const auto byKey = [](const JsonValue::Member& a, const JsonValue::Member& b) {
      return a.key < b.key;
    };
    // Objects are small: an insertion sort, which keeps equal keys in order
    // and needs no buffer; a large one takes the library's.
    if (members_.end() - first > 32) {
      std::stable_sort(first, members_.end(), byKey);
    } else {
      // Begins at the second member. The test for an empty object keeps the start from stepping
      // past the end.
      for (auto at = first + (first != members_.end() ? 1 : 0); at < members_.end(); ++at) {
        // A strict comparison: an equal key is not moved ahead of its twin, which the removal of
        // duplicates depends on. Members already in order cost one comparison each.
        if (!byKey(*at, *std::prev(at)))
          continue;
        const JsonValue::Member moving = *at;
        auto to = at;
        for (; to != first && byKey(moving, *std::prev(to)); --to)
          *to = *std::prev(to);
        *to = moving;
      }
    }
    // Keeps the last member of each run of equal keys.
    auto write = first;
    // Needs the stable order from above. Members a:1, b:2, a:3 sort to a:1, a:3, b:2; a:1 is
    // skipped because the next key is equal, leaving a:3 and b:2.
    for (auto read = first; read != members_.end(); ++read) {
      if (std::next(read) != members_.end() && std::next(read)->key == read->key)
        continue;
      *write++ = *read;
    }
    members_.erase(write, members_.end());
    // Counted only now, as dropped duplicates have shortened the range.
    const size_t count = members_.size() - mark;
    if (count > std::numeric_limits<uint32_t>::max())
      return false;
    JsonValue::Member* kept = Allocate<JsonValue::Member>(count);
    std::copy(members_.begin() + static_cast<ptrdiff_t>(mark), members_.end(), kept);
    members_.resize(mark);
    out = JsonValue();
    out.kind_ = JsonValue::Kind::Object;
    out.size_ = static_cast<uint32_t>(count);
    out.members_ = kept;
    return true;
  }

  // Copies the root value alone; what it points to already lies in the document's blocks.
  void Finish(const JsonValue& root) { document_.root_ = root; }

 private:
  // Copies the text into a block without a terminating zero, so the stored length is the only mark
  // of its end.
  bool Keep(std::string_view text, const char*& chars) {
    if (text.size() > std::numeric_limits<uint32_t>::max())
      return false;
    char* kept = Allocate<char>(text.size());
    // For an empty text the pointer is null, and memcpy must not be given null even for zero
    // bytes.
    if (!text.empty())
      std::memcpy(kept, text.data(), text.size());
    chars = kept;
    return true;
  }

  template <class T>
  T* Allocate(size_t count) {
    // Blocks are raw bytes that are filled by copying and released without running destructors, so
    // only trivial types may live in them.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count == 0)
      return nullptr;
    const size_t bytes = count * sizeof(T);
    // Rounds the offset up to the type's alignment: with used_ at 13 and an alignment of 8, (13 +
    // 7) / 8 * 8 gives 16.
    size_t at = (used_ + alignof(T) - 1) / alignof(T) * alignof(T);
    // When the request doesn't fit, a new block is started and the rest of the old one stays
    // unused. Old blocks are never grown or moved, because values already point into them.
    if (block_ == nullptr || at + bytes > size_) {
      // A request larger than the planned block gets a block of exactly its own size. The plan
      // doubles each time, so a large document needs few blocks.
      size_ = std::max(nextBlock_, bytes);
      nextBlock_ = std::max(nextBlock_ * 2, kFirstBlock);
      document_.blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size_));
      block_ = document_.blocks_.back().get();
      // A new byte array is aligned for any ordinary type that fits in it, so offset 0 needs no
      // rounding.
      at = 0;
    }
    used_ = at + bytes;
    return reinterpret_cast<T*>(block_ + at);
  }

  static constexpr size_t kFirstBlock = 4096;

  JsonDocument& document_;
  std::byte* block_ = nullptr;
  size_t size_ = 0;
  size_t used_ = 0;
  size_t nextBlock_ = kFirstBlock;
  // One stack for all open arrays, and members_ one for all open objects; the marks tell the
  // levels apart.
  std::vector<JsonValue> items_;
  std::vector<JsonValue::Member> members_;
};

namespace {

using json = nlohmann::json;

// Bounds the recursion of Value, Object and Array, which use call stack for each level. 512 nested
// containers are accepted, a 513th is refused.
constexpr int kJsonMaxDepth = 512;

// The bytes a string's text runs over as they are: not '"' nor '\\', no
// control and no byte of a multi-byte sequence.
constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> plain{};
  // The range takes in 0x7F, which JSON allows unescaped in a string.
  for (size_t c = 0x20; c < 0x80; ++c)
    plain[c] = c != '"' && c != '\\';
  return plain;
}();

// A recursive descent parser over the bytes from p_ to end_. The text need not end in a zero, so
// p_ is compared with end_ before it is read. After a false, p_ and the builder's stacks stop
// midway, so a reader serves one attempt only.
class JsonTextReader {
 public:
  JsonTextReader(std::string_view text, JsonTreeBuilder& tree)
      : p_(text.data()), end_(text.data() + text.size()), tree_(tree) {}

  // False for anything the caller leaves to nlohmann.
  bool Document() {
    SkipSpace();
    JsonValue root;
    if (!Value(root, 0))
      return false;
    SkipSpace();
    // Anything but white space after the root value makes the whole text fail.
    if (p_ != end_)
      return false;
    tree_.Finish(root);
    return true;
  }

 private:
  void SkipSpace() {
    while (p_ != end_) {
      const char c = *p_;
      if (c == ' ') {
        // At least 1 here, as p_ stands on a space, so the loop moves on.
        p_ += SpaceRun();
      } else if (c == '\n' || c == '\r' || c == '\t') {
        ++p_;
      } else {
        return;
      }
    }
  }

  // The spaces from p_ on. Indented text is mostly runs of them, so they
  // are read eight bytes at a time: the first byte that is not a space
  // ends the run.
  size_t SpaceRun() const {
    const char* at = p_;
    // The count of trailing zero bits finds the earliest character only where the first byte in
    // memory is the lowest one.
    if constexpr (std::endian::native == std::endian::little) {
      constexpr uint64_t kEightSpaces = 0x2020202020202020;
      while (end_ - at >= 8) {
        uint64_t eight = 0;
        // memcpy because the address may have any alignment; the loop's condition keeps the load
        // inside the text.
        std::memcpy(&eight, at, sizeof eight);
        // Spaces become zero bytes. With two spaces before a '{', the third byte is 0x7B ^ 0x20 =
        // 0x5B, whose lowest bit is set, so 16 zero bits precede it and 16 / 8 gives a run of 2.
        const uint64_t other = eight ^ kEightSpaces;
        if (other != 0)
          return static_cast<size_t>(at - p_) + static_cast<size_t>(std::countr_zero(other) / 8);
        at += 8;
      }
    }
    // Finishes the last bytes when fewer than eight remain, or the whole run on a big-endian
    // machine.
    while (at != end_ && *at == ' ')
      ++at;
    return static_cast<size_t>(at - p_);
  }

  // Doesn't look at what follows the word: in "truex" the x is left over, and the caller refuses
  // it.
  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return false;
    p_ += word.size();
    return true;
  }

  // Picks the reader by the first character. depth counts the containers already open around this
  // value, and out means nothing when the result is false.
  bool Value(JsonValue& out, int depth) {
    if (p_ == end_)
      return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string_view text;
        // The text is copied into a block at once, because the view may point into decoded_.
        return String(text) && tree_.SetText(out, text);
      }
      case 't':
        JsonTreeBuilder::Set(out, true);
        return Literal("true");
      case 'f':
        JsonTreeBuilder::Set(out, false);
        return Literal("false");
      case 'n':
        JsonTreeBuilder::SetNull(out);
        return Literal("null");
      default:
        // Also gets stray characters, which Number refuses for want of a digit.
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
    // A comma leaves closed false, so the caller has to read another entry. That is how "[1,]"
    // fails: the next value starts at ']' and is no number.
    closed = *p_ == closer;
    if (!closed && *p_ != ',')
      return false;
    ++p_;
    if (!closed)
      SkipSpace();
    return true;
  }

  bool Object(JsonValue& out, int depth) {
    bool closed = false;
    if (!Open(depth, '}', closed))
      return false;
    const size_t mark = tree_.MembersMark();
    while (!closed) {
      if (p_ == end_ || *p_ != '"')
        return false;
      std::string_view read;
      std::string_view key;
      // The key must be kept before the value is read, as a string in the value may overwrite
      // decoded_.
      if (!String(read) || !tree_.KeepKey(read, key))
        return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':')
        return false;
      ++p_;
      SkipSpace();
      JsonValue value;
      // The value is complete before it is pushed, so the members of a nested object have already
      // left the stack and this object's stay contiguous.
      if (!Value(value, depth) || !AfterEntry('}', closed))
        return false;
      tree_.PushMember(key, value);
    }
    return tree_.CloseObject(out, mark);
  }

  bool Array(JsonValue& out, int depth) {
    bool closed = false;
    if (!Open(depth, ']', closed))
      return false;
    const size_t mark = tree_.ItemsMark();
    while (!closed) {
      JsonValue item;
      // As with members, an item is pushed only after any nested array has closed and cut the
      // stack back to its own mark.
      if (!Value(item, depth) || !AfterEntry(']', closed))
        return false;
      tree_.PushItem(item);
    }
    return tree_.CloseArray(out, mark);
  }

  // Reads exactly four digits and moves p_ only when all are good. For "00e9" the code goes 0, 0,
  // 14, then 14 * 16 + 9 = 233.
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

  // Splits the code into groups of six bits behind a lead byte that tells the length: 0xE9 gives
  // 0xC3 0xA9. It does no checking, since Escape lets through neither surrogates nor codes above
  // 0x10FFFF.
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
    // Steps by two so that only the letters are compared, not the characters they decode to: 'n'
    // is found at 10 and the newline taken from 11.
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
      // Each half carries ten bits. For D83D and DE00: 0x3D << 10 is 0xF400, the low part is
      // 0x200, and with 0x10000 the code is 0x1F600.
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
    // Tests the remaining length before the byte, so a sequence cut off by the end of the text is
    // refused without reading past it.
    const auto within = [&](ptrdiff_t i, unsigned char lo, unsigned char hi) {
      return end_ - p_ > i && byte(i) >= lo && byte(i) <= hi;
    };
    size_t length = 0;
    // Leads 0xC0 and 0xC1 are left out, as they could only spell codes below 0x80 in two bytes.
    // They, stray continuation bytes and leads above 0xF4 match no branch, so length stays 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = within(1, 0x80, 0xBF) ? 2 : 0;
    } else if (lead == 0xE0) {
      // A second byte below 0xA0 would spell a code that fits in two bytes.
      length = within(1, 0xA0, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      length = within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead == 0xED) {
      // A second byte above 0x9F would spell a surrogate, 0xD800 to 0xDFFF.
      length = within(1, 0x80, 0x9F) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead == 0xF0) {
      // A second byte below 0x90 would spell a code that fits in three bytes.
      length = within(1, 0x90, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    } else if (lead == 0xF4) {
      // A second byte above 0x8F would pass 0x10FFFF, the last code point.
      length = within(1, 0x80, 0x8F) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (length == 0)
      return false;
    p_ += static_cast<ptrdiff_t>(length);
    return true;
  }

  // At the opening quote: the text, seen in place when it holds no escape,
  // else decoded into `decoded_` (valid until the next string).
  bool String(std::string_view& out) {
    ++p_;
    const char* start = p_;
    bool escaped = false;
    while (true) {
      const char* run = p_;
      while (p_ != end_ && kPlainByte[static_cast<unsigned char>(*p_)])
        ++p_;
      // Before the first escape nothing is copied, as the result can still be a view of the input.
      if (escaped)
        decoded_.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_)
        return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = escaped ? std::string_view(decoded_)
                      : std::string_view(start, static_cast<size_t>(p_ - start));
        ++p_;
        return true;
      }
      // The first escape switches to decoding. For ab\ncd, decoded_ starts as "ab", Escape adds
      // the newline, and the next run adds "cd".
      if (c == '\\') {
        if (!escaped) {
          escaped = true;
          // assign also drops the previous string's text while its capacity is reused.
          decoded_.assign(start, static_cast<size_t>(p_ - start));
        }
        ++p_;
        if (!Escape(decoded_))
          return false;
        continue;
      }
      if (c < 0x20)
        return false;
      // Only bytes of 0x80 and above get here. Once checked, the sequence is copied unchanged.
      const char* sequence = p_;
      if (!Utf8())
        return false;
      if (escaped)
        decoded_.append(sequence, static_cast<size_t>(p_ - sequence));
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // Checks the grammar by hand and then converts the span, because from_chars accepts forms that
  // JSON forbids, such as "1." or "01". The caller makes sure there is a character at p_.
  bool Number(JsonValue& out) {
    const char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !Digit(*p_))
      return false;
    // A leading zero stands alone: for "01" the number ends after the 0, and the caller fails on
    // the 1.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    // The spelling decides the kind, not the value: "1.0" and "1e2" become floats.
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
        JsonTreeBuilder::SetInteger(out, value);
      } else {
        // Reaches up to 18446744073709551615; one more sets an error and the whole parse returns
        // false.
        uint64_t value = 0;
        const auto [at, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || at != p_)
          return false;
        JsonTreeBuilder::SetUnsigned(out, value);
      }
      return true;
    }
    double value = 0;
    const auto [at, error] = std::from_chars(start, p_, value);
    // A number such as 1e999 has no finite double and is refused.
    if (error != std::errc() || at != p_ || !std::isfinite(value))
      return false;
    JsonTreeBuilder::SetFloat(out, value);
    return true;
  }

  const char* p_;
  const char* end_;
  JsonTreeBuilder& tree_;
  std::string decoded_;
};

// Rebuilds the value with the same marks and pushes the reader uses. A length that can't be held
// is thrown here, as there is no result to return false through.
void FromNlohmann(const json& from, JsonValue& out, JsonTreeBuilder& tree) {
  switch (from.type()) {
    case json::value_t::boolean:
      JsonTreeBuilder::Set(out, from.get<bool>());
      break;
    case json::value_t::number_unsigned:
      JsonTreeBuilder::SetUnsigned(out, from.get<uint64_t>());
      break;
    case json::value_t::number_integer:
      JsonTreeBuilder::SetInteger(out, from.get<int64_t>());
      break;
    case json::value_t::number_float:
      JsonTreeBuilder::SetFloat(out, from.get<double>());
      break;
    case json::value_t::string:
      if (!tree.SetText(out, from.get_ref<const std::string&>()))
        throw std::length_error("a JSON text too long to keep");
      break;
    case json::value_t::array: {
      const size_t mark = tree.ItemsMark();
      for (const json& item : from) {
        JsonValue value;
        FromNlohmann(item, value, tree);
        tree.PushItem(value);
      }
      if (!tree.CloseArray(out, mark))
        throw std::length_error("a JSON array too long to keep");
      break;
    }
    case json::value_t::object: {
      const size_t mark = tree.MembersMark();
      // nlohmann's default map is sorted and has unique keys, so CloseObject finds nothing to move
      // or drop.
      for (const auto& [key, item] : from.items()) {
        std::string_view kept;
        if (!tree.KeepKey(key, kept))
          throw std::length_error("a JSON key too long to keep");
        JsonValue value;
        FromNlohmann(item, value, tree);
        tree.PushMember(kept, value);
      }
      if (!tree.CloseObject(out, mark))
        throw std::length_error("a JSON object too long to keep");
      break;
    }
    default:  // null, and nlohmann's binary and discarded values, which no text makes
      JsonTreeBuilder::SetNull(out);
      break;
  }
}

json ToNlohmann(const JsonValue& from) {
  switch (from.GetKind()) {
    case JsonValue::Kind::Null:
      return json(nullptr);
    case JsonValue::Kind::Boolean:
      return json(from.Boolean());
    case JsonValue::Kind::Unsigned:
      return json(static_cast<json::number_unsigned_t>(from.Unsigned()));
    case JsonValue::Kind::Integer:
      return json(static_cast<json::number_integer_t>(from.Integer()));
    case JsonValue::Kind::Float:
      return json(static_cast<json::number_float_t>(from.Double()));
    case JsonValue::Kind::String:
      return json(json::string_t(from.Text()));
    case JsonValue::Kind::Array: {
      json out = json::array();
      // Works on the underlying vector, so room can be reserved and items moved straight in.
      auto& items = *out.get_ptr<json::array_t*>();
      items.reserve(from.size());
      for (const JsonValue& item : from)
        items.push_back(ToNlohmann(item));
      return out;
    }
    case JsonValue::Kind::Object: {
      json out = json::object();
      auto& members = *out.get_ptr<json::object_t*>();
      // Members are stored sorted and unique, so the end is the right hint and no insertion has to
      // search the map.
      for (const JsonValue::Member* m = from.MembersBegin(); m != from.MembersEnd(); ++m)
        members.emplace_hint(members.end(), std::string(m->key), ToNlohmann(m->value));
      return out;
    }
  }
  // Reached only by a kind outside those listed.
  return json(nullptr);
}

}  // namespace

// nullopt doesn't prove the text malformed: nesting beyond the limit and integers wider than 64
// bits end the same way.
std::optional<JsonDocument> JsonDocument::Parse(std::string_view text) {
  JsonDocument document;
  JsonTreeBuilder tree(document);
  // Values and kept texts take about as many bytes as an indented text.
  tree.Expect(text.size());
  JsonTextReader reader(text, tree);
  if (!reader.Document())
    return std::nullopt;
  // Moving the document hands over the blocks without relocating them, so pointers between values
  // stay valid.
  return document;
}

// No size is announced, so blocks start at the default and double from there.
JsonDocument JsonDocument::FromJson(const nlohmann::json& value) {
  JsonDocument document;
  JsonTreeBuilder tree(document);
  JsonValue root;
  FromNlohmann(value, root, tree);
  tree.Finish(root);
  return document;
}

nlohmann::json JsonDocument::ToJson() const {
  return ToNlohmann(root_);
}

std::optional<nlohmann::json> TryParseJson(std::string_view text) {
  auto document = JsonDocument::Parse(text);
  if (!document)
    return std::nullopt;
  // The result owns its texts, so it outlives the document that ends here.
  return document->ToJson();
}

}  // namespace Engine
