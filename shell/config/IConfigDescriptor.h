#pragma once
// IConfigDescriptor: copies one collection or value of a parsed config
// payload into one table or member of a config accessor.
//
// Parse gets the parsed container message and the payload bytes it was
// parsed from (map descriptors read the order of the map's keys from the
// bytes; a parsed map has none). Every descriptor of one config id takes the
// same container type, HolderType(). Descriptors only add to their targets;
// an error (a duplicate key) leaves Parse to the entry that runs it.
#include <string_view>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace CoreGameImpl {

class IConfigDescriptor {
 public:
  virtual ~IConfigDescriptor() = default;
  virtual const google::protobuf::Descriptor* HolderType() const = 0;
  virtual void Parse(const google::protobuf::Message& collectionHolder,
                     std::string_view payload) = 0;
};

}  // namespace CoreGameImpl
