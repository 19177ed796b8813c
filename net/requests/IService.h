#pragma once
// IService: a service client as the worker and the facade see it. The
// worker hands a finished call to Notify(IRequest&); the facade hands a
// pushed event to Notify(Event). Main thread only.
#include <cstdint>
#include <memory>

#include "events/base_events.pb.h"

namespace KelvraLib {

class IRequest;

class IService {
 public:
  virtual ~IService() = default;
  virtual int32_t GroupIndex() const = 0;
  virtual void AddRequest(std::unique_ptr<IRequest> request, bool addFirst) = 0;
  virtual void Notify(IRequest& request) = 0;
  virtual void Notify(const events::Event& serverEvent) = 0;
  virtual void Dispose() = 0;
};

}  // namespace KelvraLib
