#pragma once
// Helpers of the fuzz targets of schemas/ and the layers above it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format_lite.h>

#include "fuzz/support/FuzzCheck.h"
#include "schemas/support/MessageEquality.h"

namespace FuzzSupport {

// Protobuf logs every string field it meets that is not UTF-8; fuzz input
// holds millions of them.
inline const bool kProtobufQuiet = [] {
  google::protobuf::SetLogHandler(nullptr);
  return true;
}();

// A message of `prototype`'s type that no read produces by accident: one
// unknown field, so a reader that must leave its target alone on failure can
// be seen to have done so.
inline std::unique_ptr<google::protobuf::Message> Sentinel(
    const google::protobuf::Message& prototype) {
  std::unique_ptr<google::protobuf::Message> m(prototype.New());
  m->GetReflection()->MutableUnknownFields(m.get())->AddVarint(536870911, 0x5e11);
  return m;
}

inline void CheckEqual(const google::protobuf::Message& a,
                       const google::protobuf::Message& b,
                       const char* what) {
  Check(SchemaSupport::MessagesEqual(a, b), what);
}

// The wire bytes of a message, or nothing when protobuf cannot take them
// (larger than its int sizes).
inline bool Parse(std::string_view bytes, google::protobuf::Message& out) {
  return bytes.size() <= static_cast<size_t>(INT32_MAX) &&
         out.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

// The deterministic encoding (map entries sorted by key).
inline std::string DeterministicBytes(const google::protobuf::Message& message) {
  std::string bytes;
  {
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    message.SerializeToCodedStream(&coded);
  }
  return bytes;
}

// The records of a message's top-level fields as encoded, keyed by field
// number and by whether they are unknown fields (an unknown record may carry
// a declared number under another wire type): every record of that key, tag
// included, in encoding order. Read from the bytes, not through reflection.
using RecordKey = std::pair<uint32_t, bool>;

inline void AppendRecords(const std::string& bytes,
                          bool unknown,
                          std::map<RecordKey, std::string>& records) {
  using google::protobuf::internal::WireFormatLite;
  google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
  while (true) {
    const int start = in.CurrentPosition();
    const uint32_t tag = in.ReadTag();
    if (tag == 0)
      break;
    Check(WireFormatLite::SkipField(&in, tag), "a serialised message reads back");
    records[{WireFormatLite::GetTagFieldNumber(tag), unknown}].append(
        bytes, static_cast<size_t>(start), static_cast<size_t>(in.CurrentPosition() - start));
  }
  Check(in.CurrentPosition() == static_cast<int>(bytes.size()), "a serialised message reads whole");
}

inline std::map<RecordKey, std::string> TopLevelRecords(const google::protobuf::Message& message) {
  std::unique_ptr<google::protobuf::Message> known(message.New());
  known->CopyFrom(message);
  known->GetReflection()->MutableUnknownFields(known.get())->Clear();
  std::string unknownBytes;
  message.GetReflection()->GetUnknownFields(message).SerializeToString(&unknownBytes);
  std::map<RecordKey, std::string> records;
  AppendRecords(DeterministicBytes(*known), false, records);
  AppendRecords(unknownBytes, true, records);
  return records;
}

}  // namespace FuzzSupport
