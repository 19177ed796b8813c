/*
 * Converts log records to JSON in two forms. RecordLine writes one object per record for the
 * upload, with camel-case keys. WriteQueue and ReadQueue save and restore a whole queue, storing
 * each record as a list of key and value pairs so that the original keys and their order survive.
 * Both writers share ValueOf for the values and Dump for the text.
 */
#include "net/logshipping/LogRecordJson.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace KelvraLib {

using Json = nlohmann::ordered_json;

// Lowers the leading run of capitals but keeps the one that starts the next word: "UserId" becomes
// "userId", "HTTPCode" becomes "httpCode" and "ID" becomes "id". A key that does not start with a
// capital is returned unchanged.
std::string CamelCaseKey(std::string_view key) {
  std::string out(key);
  if (out.empty() || !std::isupper(static_cast<unsigned char>(out[0])))
    return out;
  out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  for (size_t i = 1; i < out.size(); ++i) {
    if (!std::isupper(static_cast<unsigned char>(out[i])))
      break;
    // A capital followed by anything but another capital ends the run, so "ID2" becomes "iD2". The
    // last character has no successor and is lowered.
    const bool last = i + 1 == out.size();
    if (!last && !std::isupper(static_cast<unsigned char>(out[i + 1])))
      break;
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  }
  return out;
}

namespace {

Json ValueOf(const CoreGame::LogValue& value) {
  if (value.IsNull())
    return nullptr;
  if (value.IsBool())
    return value.AsBool();
  if (value.IsInt())
    return value.AsInt();
  if (value.IsDouble())
    return value.AsDouble();
  return value.AsText();
}

// The indent of -1 puts everything on one line, and line feeds inside text are escaped, which the
// line-separated upload relies on. Invalid UTF-8 is replaced instead of throwing.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string RecordLine(const KelvraLoggingEvent& record) {
  Json object = Json::object();
  // Keys that become equal, such as "Level" and "level", share one member: the later value wins in
  // the first one's position.
  for (const auto& [key, value] : record.LogData.Entries())
    object[CamelCaseKey(key)] = ValueOf(value);
  return Dump(object);
}

std::string WriteQueue(const std::vector<KelvraLoggingEvent>& queue) {
  Json records = Json::array();
  for (const KelvraLoggingEvent& record : queue) {
    Json entries = Json::array();
    for (const auto& [key, value] : record.LogData.Entries())
      entries.push_back(Json::array({key, ValueOf(value)}));
    records.push_back(std::move(entries));
  }
  Json file = Json::object();
  file["format"] = "KelvraLogQueue";
  file["version"] = 1;
  file["records"] = std::move(records);
  return Dump(file);
}

// Reading is all or nothing: one malformed entry rejects the whole queue and sets the reason if
// error is given. An empty record list is valid and yields an empty vector.
std::optional<std::vector<KelvraLoggingEvent>> ReadQueue(std::string_view bytes,
                                                         std::string* error) {
  auto fail = [&](std::string reason) -> std::optional<std::vector<KelvraLoggingEvent>> {
    if (error)
      *error = std::move(reason);
    return std::nullopt;
  };
  // The false argument turns off parse exceptions, so bad input comes back as a discarded value.
  Json file = Json::parse(bytes, nullptr, false);
  if (file.is_discarded())
    return fail("not JSON");
  // value() would throw on a format that is not text: check the type first.
  const auto format = file.is_object() ? file.find("format") : file.end();
  if (format == file.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != "KelvraLogQueue" || !file.contains("records") ||
      !file["records"].is_array())
    return fail("not a saved log queue");
  std::vector<KelvraLoggingEvent> queue;
  for (const Json& entries : file["records"]) {
    if (!entries.is_array())
      return fail("a record is not a list");
    KelvraLoggingEvent record;
    for (const Json& entry : entries) {
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string())
        return fail("a record entry is not a key and a value");
      const std::string key = entry[0].get<std::string>();
      const Json& value = entry[1];
      // The type tests restore the kind that was saved: 5 returns as an integer and 5.0 as a
      // double. Nested lists and objects are refused.
      if (value.is_null())
        record.LogData.Set(key, nullptr);
      else if (value.is_boolean())
        record.LogData.Set(key, value.get<bool>());
      else if (value.is_number_integer())
        record.LogData.Set(key, value.get<int64_t>());
      else if (value.is_number_float())
        record.LogData.Set(key, value.get<double>());
      else if (value.is_string())
        record.LogData.Set(key, value.get<std::string>());
      else
        return fail("a record value is not text, a number, a boolean or null");
    }
    queue.push_back(std::move(record));
  }
  return queue;
}

}  // namespace KelvraLib
