#pragma once
// IAppData: who and where the client is, gathered once when the app state is
// made: read by the network library (headers, sign-in, log shipping), the
// data-centre choice and the rules (UTCOffset).
//
//   Language   "RU" for a Russian, Ukrainian or Belarusian system, else "EN"
//   Region     the system language's country
//   Version    the application's version text
//   DeviceId   the stable id of this installation, at most 64 characters
//   UserAgent  app name "." platform "/" version ("Custom-User-Agent")
//   UTCOffset  the local offset from UTC in minutes, decimal ("180", "-300")
//   ABTag      the A/B tag the config service stored last, read each time
//   DeviceInfo the hardware description sent at sign-in, in key order
// Every value but ABTag keeps the value of the moment it was made. Values
// that go into request headers never hold CR or LF.
#include <string>
#include <utility>
#include <vector>

#include "core/app/eRegionEnum.h"

namespace CoreGame {

class IAppData {
 public:
  using DeviceInfoMap = std::vector<std::pair<std::string, std::string>>;

  virtual ~IAppData() = default;
  virtual const std::string& Language() const = 0;
  virtual eRegionEnum Region() const = 0;
  virtual const std::string& Version() const = 0;
  virtual const std::string& DeviceId() const = 0;
  virtual const std::string& UserAgent() const = 0;
  virtual const std::string& UTCOffset() const = 0;
  virtual std::string ABTag() const = 0;
  virtual const DeviceInfoMap& DeviceInfo() const = 0;
};

}  // namespace CoreGame
