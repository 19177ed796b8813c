/*
 * Turns a RewardList into compact JSON text and back by walking protobuf descriptors and
 * reflection, so no field of the list is named here. Writing recurses: AppendMessage goes through
 * a message's fields and hands each value or list element to AppendValue, which calls
 * AppendMessage again for nested messages. Reading mirrors this with ReadMessage and ReadValue,
 * except that the JSON keys drive the walk instead of the fields. A value that doesn't fit throws
 * ReadError through all levels, and RewardListFromJson turns that into its false result and error
 * text.
 */
#include "schemas/value_rules/RewardListJson.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

namespace ValueRules {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Descriptor::field(i) follows the order of declaration, so the fields are sorted here to get
// field-number order. Numbers are unique within a message, so std::sort not being stable can't
// change the result.
std::vector<const FieldDescriptor*> FieldsByNumber(const google::protobuf::Descriptor* d) {
  std::vector<const FieldDescriptor*> fields;
  for (int i = 0; i < d->field_count(); ++i)
    fields.push_back(d->field(i));
  std::sort(fields.begin(), fields.end(), [](const FieldDescriptor* a, const FieldDescriptor* b) {
    return a->number() < b->number();
  });
  return fields;
}

// Works byte by byte: bytes from 0x80 up are copied as they are, so multi-byte UTF-8 characters
// pass through unescaped.
void AppendString(std::string& out, const std::string& s) {
  out += '"';
  for (const char ch : s) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass the c < 0x20 test
    // below; the cast keeps it at 195.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

template <class T>
void AppendNumber(std::string& out, T v) {
  // The buffer holds the longest results: 20 characters for the lowest int64_t and 24 for a double
  // in shortest form. to_chars ignores the locale and writes no terminating zero, so r.ptr marks
  // the end.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void AppendMessage(std::string& out, const Message& m);

// `index` picks an element of a repeated field and -1 means a singular field; reflection has
// separate getters for the two, and calling the wrong one is a fatal error. An unset singular
// field yields its default, and an unset message its default instance, so nested objects are still
// written in full.
void AppendValue(std::string& out, const Message& m, const FieldDescriptor* f, int index) {
  const Reflection* r = m.GetReflection();
  const bool rep = index >= 0;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      AppendNumber(out, rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      AppendNumber(out, rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      AppendNumber(out, rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      AppendNumber(out, rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f));
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      // Enum values go out as numbers, not names, and ReadValue expects numbers back.
      AppendNumber(out, rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      out += (rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? "true" : "false";
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      AppendNumber(out, rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      AppendNumber(out, rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
      break;
    case FieldDescriptor::CPPTYPE_STRING:
      AppendString(out, rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f));
      break;
    case FieldDescriptor::CPPTYPE_MESSAGE:
      AppendMessage(out, rep ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f));
      break;
  }
}

void AppendMessage(std::string& out, const Message& m) {
  out += '{';
  bool first = true;
  for (const FieldDescriptor* f : FieldsByNumber(m.GetDescriptor())) {
    if (!first)
      out += ',';
    first = false;
    AppendString(out, f->name());
    out += ':';
    if (f->is_repeated()) {
      out += '[';
      const int n = m.GetReflection()->FieldSize(m, f);
      for (int i = 0; i < n; ++i) {
        if (i > 0)
          out += ',';
        AppendValue(out, m, f, i);
      }
      out += ']';
    } else {
      AppendValue(out, m, f, -1);
    }
  }
  out += '}';
}

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Handles the number kinds of nlohmann::json in turn: its parser stores 5 as unsigned, -5 as
// signed, and 5.0 or 1e3 as floating point.
template <class T>
T ReadInteger(const nlohmann::json& v, const FieldDescriptor* f) {
  const std::string where = "field " + f->full_name();
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    // Both sides are compared as uint64_t: for int32_t, 2147483648 exceeds 2147483647 and is
    // refused.
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      throw ReadError(where + ": number out of range");
    return static_cast<T>(u);
  }
  if (v.is_number_integer()) {
    const auto s = v.get<int64_t>();
    // For an unsigned T the minimum is 0, so -1 fails this first test. The s > 0 guard keeps
    // negative values out of the unsigned comparison, where -5 would become a huge number and be
    // refused even for int32_t.
    if (s < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (s > 0 &&
         static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
      throw ReadError(where + ": number out of range");
    }
    return static_cast<T>(s);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Whole numbers written with a fraction or exponent pass, so 3.0 gives 3 and 1e3 gives 1000,
    // while 2.5 differs from its truncation and is refused.
    if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
        d <= static_cast<double>(std::numeric_limits<T>::max())) {
      return static_cast<T>(d);
    }
    throw ReadError(where + ": not a whole number in range");
  }
  throw ReadError(where + ": expected a number");
}

void ReadMessage(const nlohmann::json& j, Message& m);

// Appends to a repeated field and sets a singular one, so ReadMessage calls it once per array
// element. A null element isn't skipped as a null field is: it fails the kind test of its case.
void ReadValue(const nlohmann::json& v, Message& m, const FieldDescriptor* f) {
  const Reflection* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      auto x = ReadInteger<int32_t>(v, f);
      rep ? r->AddInt32(&m, f, x) : r->SetInt32(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      auto x = ReadInteger<int64_t>(v, f);
      rep ? r->AddInt64(&m, f, x) : r->SetInt64(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      auto x = ReadInteger<uint32_t>(v, f);
      rep ? r->AddUInt32(&m, f, x) : r->SetUInt32(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      auto x = ReadInteger<uint64_t>(v, f);
      rep ? r->AddUInt64(&m, f, x) : r->SetUInt64(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      auto x = ReadInteger<int32_t>(v, f);
      rep ? r->AddEnumValue(&m, f, x) : r->SetEnumValue(&m, f, x);
      break;
    }
    case FieldDescriptor::CPPTYPE_BOOL: {
      if (!v.is_boolean())
        throw ReadError("field " + f->full_name() + ": expected true or false");
      rep ? r->AddBool(&m, f, v.get<bool>()) : r->SetBool(&m, f, v.get<bool>());
      break;
    }
    case FieldDescriptor::CPPTYPE_FLOAT:
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      if (!v.is_number())
        throw ReadError("field " + f->full_name() + ": expected a number");
      const double d = v.get<double>();
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) {
        rep ? r->AddFloat(&m, f, static_cast<float>(d)) : r->SetFloat(&m, f, static_cast<float>(d));
      } else {
        rep ? r->AddDouble(&m, f, d) : r->SetDouble(&m, f, d);
      }
      break;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      if (!v.is_string())
        throw ReadError("field " + f->full_name() + ": expected a string");
      rep ? r->AddString(&m, f, v.get<std::string>()) : r->SetString(&m, f, v.get<std::string>());
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      if (!v.is_object())
        throw ReadError("field " + f->full_name() + ": expected an object");
      // The child is created inside `m`, which owns it, and filled in place. If filling throws, a
      // half-read child stays behind in `m`.
      ReadMessage(v, rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f));
      break;
    }
  }
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The size test must come first, because std::equal reads as many characters of b as a has. The
  // casts keep negative chars away from tolower, which is undefined for them.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The field named exactly by `key`, else the first whose name matches it
// without regard to case (the back end's reader matches keys so).
const FieldDescriptor* FieldForKey(const google::protobuf::Descriptor* d, const std::string& key) {
  // Trying the exact name first keeps a field reachable when another one, differing only in case,
  // is declared before it.
  if (const FieldDescriptor* exact = d->FindFieldByName(key))
    return exact;
  for (int i = 0; i < d->field_count(); ++i) {
    if (SameIgnoringCase(d->field(i)->name(), key))
      return d->field(i);
  }
  return nullptr;
}

void ReadMessage(const nlohmann::json& j, Message& m) {
  const auto* d = m.GetDescriptor();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldDescriptor* f = FieldForKey(d, it.key());
    // An unknown key is dropped before its value is looked at, so its value may be of any kind.
    if (f == nullptr || it.value().is_null())
      continue;
    if (f->is_repeated()) {
      if (!it.value().is_array())
        throw ReadError("field " + f->full_name() + ": expected an array");
      for (const auto& element : it.value())
        ReadValue(element, m, f);
    } else {
      ReadValue(it.value(), m, f);
    }
  }
}

}  // namespace

std::string RewardListToJson(const config_game::RewardList& list) {
  std::string out;
  AppendMessage(out, list);
  return out;
}

bool RewardListFromJson(std::string_view json, config_game::RewardList& out, std::string* error) {
  try {
    // Malformed text makes parse throw an exception derived from std::exception, so syntax errors
    // and ReadErrors end in the same catch.
    const auto j = nlohmann::json::parse(json.begin(), json.end());
    if (!j.is_object())
      throw ReadError("expected a JSON object");
    config_game::RewardList fresh;
    ReadMessage(j, fresh);
    // Swapping only after the whole read has succeeded keeps a half-filled message out of `out`;
    // the old content goes away with `fresh`.
    out.Swap(&fresh);
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr)
      *error = std::string("Invalid reward list JSON: ") + e.what();
    return false;
  }
}

}  // namespace ValueRules
