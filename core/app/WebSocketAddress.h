#pragma once
// WebSocketAddressFor: the back end's WebSocket address, the one builder of
// it (the network library connects there, the shell's factory reports it).
// The server address with the scheme https -> wss and http -> ws, the port
// 8080 at the end of the host part -> 8081, and "/subscribe" appended to the
// address as it stands (a trailing slash gives "//subscribe"). Only the
// scheme and the port change: a host or path holding "http" or "8080" is
// never rewritten.
#include <string>
#include <string_view>

namespace CoreGame {

std::string WebSocketAddressFor(std::string_view serverAddress);

}  // namespace CoreGame
