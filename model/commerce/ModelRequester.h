#pragma once
// ModelRequester: the request queue as the model reaches it. The queue is
// made on first use when the application has not made it yet, as the
// custom-created singletons of the framework are.
#include "requests/Requester.h"

namespace GameModels {

inline CoreGame::Requests::Requester& ModelRequester() {
  auto* requester = CoreGame::Requests::Requester::Instance();
  return requester != nullptr ? *requester : CoreGame::Requests::Requester::CreateInstance();
}

}  // namespace GameModels
