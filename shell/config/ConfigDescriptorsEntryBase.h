#pragma once
// ConfigDescriptorsEntryBase: the registered entry of one config id of an
// accessor: its name and what parses its payloads into the accessor.
//
// - Add(descritor): appends one more table or value fed by the payload.
// - ParseSubItems(buffer): parses one payload into the accessor.
// - The JSON readings (IConfigDescriptorsEntry) log failures at fatal level
//   on Logger() ("ConfigsAccessor") as "Error in reading config data for
//   '<name>' by path '<path>'." with the error attached, and give nothing;
//   a folder that does not exist is a NotImplementedException
//   "Not found directory for config entry '<name>'".
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/logging/ILog.h"
#include "shell/config/IConfigDescriptor.h"
#include "shell/config/IConfigDescriptorsEntry.h"

namespace CoreGameImpl {

class ConfigDescriptorsEntryBase : public IConfigDescriptorsEntry {
 public:
  explicit ConfigDescriptorsEntryBase(std::string configName)
      : configName_(std::move(configName)) {}

  static CoreGame::ILog& Logger();

  const std::string& ConfigName() const override { return configName_; }
  virtual void Add(std::unique_ptr<IConfigDescriptor> descritor) = 0;
  virtual void ParseSubItems(std::string_view buffer) = 0;
  // The container message of the id's payloads.
  virtual const google::protobuf::Descriptor* HolderType() const = 0;

 protected:
  // The JSON readings over any container type; `prototype` makes the
  // messages.
  std::optional<ConfigBinaryStream> ReadJsonFile(const std::filesystem::path& path,
                                                 const google::protobuf::Message& prototype) const;
  std::optional<ConfigBinaryStream> ReadJsonDirectory(
      const std::filesystem::path& path,
      const google::protobuf::Message& prototype) const;

 private:
  std::string configName_;
};

}  // namespace CoreGameImpl
