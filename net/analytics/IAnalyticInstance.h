#pragma once
// IAnalyticInstance: what a tracker is initialised with (an analytics SDK, or
// the back end's logs service for the back-end tracker). Each tracker takes
// the kind it knows and treats anything else as absent.
namespace KelvraLib {

class IAnalyticInstance {
 public:
  virtual ~IAnalyticInstance() = default;
};

}  // namespace KelvraLib
