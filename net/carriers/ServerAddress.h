#pragma once
// The addresses derived from the back end's server address, built from its
// scheme and port, never by replacing text elsewhere in it (the WebSocket
// address has its own builder, core/app/WebSocketAddress.h):
// - LogListenerUrl: scheme kept; port 8080 -> 8082; path without trailing
//   '/', then "/upload_file".
// An address that does not parse gives an empty text (nothing connects).
#include <string>
#include <string_view>

#include "net/contracts/DataContainers.h"

namespace CoreImpl::Networks {

std::string LogListenerUrl(std::string_view serverAddress);

// Query parameters as the HTTP carrier appends them: "?n=v&n=v", each value
// percent-encoded (unreserved characters unchanged).
std::string PercentEncode(std::string_view value);

// The address an HTTP carrier asks: server address, the call's method, then
// its query parameters.
std::string RequestUrl(std::string_view serverAddress, const BHRDataContainer& container);

}  // namespace CoreImpl::Networks
