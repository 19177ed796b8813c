#pragma once
// The result codes of a game request. Any other value is the back end's own
// status code, passed on unchanged.
#include <cstdint>

namespace CoreGame::Requests {

// Success; the only code for which IsSuccess is true.
inline constexpr int32_t cResCodeSuccess = 200;
// Refused: by a local rule, by a handler that threw, by the queue while a
// server-only request waits, or because no handler knows the request.
inline constexpr int32_t cResCodeRefused = 400;
// No answer: the handler returned without answering, or the back end never
// answered in time.
inline constexpr int32_t cResCodeNoAnswer = 0;
// The same back-end call is already running.
inline constexpr int32_t cResCodeSameCallRunning = -3;
// Cancelled when the server dispatcher was cleared at a resync.
inline constexpr int32_t cResCodeCancelled = -4;

}  // namespace CoreGame::Requests
