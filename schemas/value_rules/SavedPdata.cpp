/*
 * Wraps a document in a versioned record and unwraps it again. The document's JSON is a string
 * inside the record's own JSON, so reading parses twice, outer text first.
 */
#include "schemas/value_rules/SavedPdata.h"

#include "client_configs_crc/client_saved_pdata.pb.h"

#include "schemas/support/MessageJson.h"

namespace ValueRules {

std::string SavedPdataToJson(const google::protobuf::Message& document) {
  client_configs_crc::ClientSavedPdata record;
  record.set_version(kSavedPdataVersion);
  record.set_pdatastream(SchemaSupport::ToJson(document));
  return SchemaSupport::ToJson(record);
}

SavedPdataResult SavedPdataFromJson(std::string_view text, google::protobuf::Message& document) {
  client_configs_crc::ClientSavedPdata record;
  std::string error;
  if (!SchemaSupport::FromJson(text, record, &error))
    return {SavedPdataStatus::Corrupt, error};
  // Tested before the stream is parsed, so a version 16 record gives NoDocument even when its
  // stream is unreadable.
  if (record.version() < kSavedPdataVersion)
    return {SavedPdataStatus::NoDocument, {}};
  if (!SchemaSupport::FromJson(record.pdatastream(), document, &error))
    return {SavedPdataStatus::Corrupt, error};
  return {};
}

}  // namespace ValueRules
