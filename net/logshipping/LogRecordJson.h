#pragma once
// How shipped records are written and kept.
// - CamelCaseKey: a key starting with an upper-case letter has that letter
//   lowered, then each following upper-case letter while it is the last
//   character or the next one is upper-case too ("MSAuthUserID" ->
//   "msAuthUserID", "PersistentDataPath" -> "persistentDataPath"); other
//   keys stay as they are.
// - RecordLine: one record as one line of JSON: camel-cased keys in record
//   order, text as escaped strings (line breaks stay inside the line, bytes
//   that are not UTF-8 become U+FFFD), numbers, booleans, null.
// - Queue file: the records with their keys in order and typed values; a
//   file that is not such a list reads as an error, never as records.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/logshipping/KelvraLoggingEvent.h"

namespace KelvraLib {

std::string CamelCaseKey(std::string_view key);
std::string RecordLine(const KelvraLoggingEvent& record);

std::string WriteQueue(const std::vector<KelvraLoggingEvent>& queue);
// None (with the reason in *error) when `bytes` is not a saved queue.
std::optional<std::vector<KelvraLoggingEvent>> ReadQueue(std::string_view bytes,
                                                         std::string* error = nullptr);

}  // namespace KelvraLib
