#pragma once
// The offline save of a player-data document: a ClientSavedPdata whose
// `version` is 17 and whose `PdataStream` is the document's JSON text, the
// whole record written as JSON text (protobuf's JSON form, defaults left
// out), so the file holds exactly the keys "version" and "PdataStream".
// Reading accepts a record of version 17 or more; a lower version counts as
// no saved document. Text that is not a record, or a stream that is not the
// document's JSON form, is Corrupt with a reason; `document` is only
// replaced on Loaded.
#include <cstdint>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace ValueRules {

inline constexpr uint32_t kSavedPdataVersion = 17;
inline constexpr std::string_view kOfflineFolder = "Offline";
inline constexpr std::string_view kSavedPdataFileName = "pdata.json";
inline constexpr std::string_view kSavedPdataSharedFileName = "pdataShared.json";

std::string SavedPdataToJson(const google::protobuf::Message& document);

enum class SavedPdataStatus { Loaded, NoDocument, Corrupt };

struct SavedPdataResult {
  SavedPdataStatus status = SavedPdataStatus::Loaded;
  std::string error;  // set when Corrupt
};

SavedPdataResult SavedPdataFromJson(std::string_view text, google::protobuf::Message& document);

}  // namespace ValueRules
