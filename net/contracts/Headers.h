#pragma once
// Headers: the name-to-value map of a call's request headers and of an
// answer's headers. Names compare exactly (answers over HTTP arrive with
// lower-case names, as the client library reports them).
#include <map>
#include <string>

namespace Core::Networks {

using Headers = std::map<std::string, std::string, std::less<>>;

}  // namespace Core::Networks
