/*
 * Holds one optional id for the whole process, which Renew replaces, Forget empties and Id reads.
 */
#include "net/contracts/ProcessSession.h"

#include <optional>

#include "core/Exceptions.h"
#include "net/contracts/Guid.h"

namespace KelvraLib::Impl {
namespace {

std::optional<std::string>& Current() {
  static std::optional<std::string> id;
  return id;
}

}  // namespace

void ProcessSession::Renew() {
  Current() = NewGuid();
}

const std::string& ProcessSession::Id() {
  if (!Current())
    throw CoreGame::NullReferenceException();
  // The reference points into the static itself, so it must not be used after Forget.
  return *Current();
}

void ProcessSession::Forget() {
  Current().reset();
}

}  // namespace KelvraLib::Impl
