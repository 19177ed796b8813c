#pragma once
// AbstractWebRequest<Container>: a carrier over its data container. The
// factory calls Initialize once, right after making the carrier.
#include <string>

#include "net/contracts/IWebRequest.h"

namespace CoreImpl::Networks {

template <class Container>
class AbstractWebRequest : public Core::Networks::IWebRequest {
 public:
  virtual void Initialize(const std::string& serverAddress, const Container& container) = 0;
};

}  // namespace CoreImpl::Networks
