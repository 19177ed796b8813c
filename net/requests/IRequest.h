#pragma once
// IRequest: one back-end call as the worker and its service see it. The
// worker alone calls Post, Update, Complete and Abort. Main thread only.
#include <cstdint>
#include <string>

#include "net/requests/RequestStatus.h"

namespace KelvraLib {

class IRequest {
 public:
  virtual ~IRequest() = default;

  virtual int32_t ServiceGroupIndex() const = 0;
  virtual const std::string& Method() const = 0;
  virtual const std::string& ID() const = 0;
  // Local clock, ms (Engine::Time); not posted before it.
  virtual int64_t TimeToStart() const = 0;
  virtual const std::string& RawResponse() const = 0;
  virtual bool IsError() const = 0;
  virtual int32_t Code() const = 0;
  virtual RequestStatus Status() const = 0;
  virtual KelvraLib::RequestType GetRequestType() const = 0;

  virtual void Post() = 0;
  virtual void Update() = 0;
  virtual void Complete() = 0;
  virtual void Abort() = 0;
  virtual void Dispose() = 0;

  bool Equals(const IRequest* other) const { return other != nullptr && other->ID() == ID(); }
};

}  // namespace KelvraLib
