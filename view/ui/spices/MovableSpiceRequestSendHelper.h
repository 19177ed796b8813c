#pragma once
// What a drop of a spice item sends. An item carries the sender of where it
// sits now (a box, or a table stack) and gets a new one each time its data
// is updated; senders are immutable values. Every move asks for 99 spices
// ("as many as fit"); the rules decide how many move. Each send returns the
// queued request, or null when nothing was sent, so the screen can watch a
// refused move and send the item home. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace CoreGame::Requests {
class IRequest;
}

namespace Client::View::UI::SpicesScreen::RequestSendHelper {

using RequestPtr = std::shared_ptr<CoreGame::Requests::IRequest>;

class MovableSpiceRequestSendHelper {
 public:
  // The count of every move request.
  static constexpr uint32_t cMoveCount = 99;

  virtual ~MovableSpiceRequestSendHelper() = default;
  virtual bool DoesHaveMovement(uint32_t toBoxInvId) const = 0;
  virtual RequestPtr MoveToCupboard(uint32_t toBoxInvId) const = 0;
  virtual RequestPtr MoveToTable() const { return nullptr; }
};

// An item in box fromBoxInvId.
class MovableCupboardSpiceRequestSendHelper final : public MovableSpiceRequestSendHelper {
 public:
  explicit MovableCupboardSpiceRequestSendHelper(uint32_t fromBox) : fromBoxInvId(fromBox) {}
  bool DoesHaveMovement(uint32_t toBoxInvId) const override { return toBoxInvId != fromBoxInvId; }
  // MoveSpicesRequest; nothing onto its own box.
  RequestPtr MoveToCupboard(uint32_t toBoxInvId) const override;
  // MoveSpicesToUnallocatedRequest.
  RequestPtr MoveToTable() const override;
  uint32_t FromBoxInvId() const { return fromBoxInvId; }

 private:
  const uint32_t fromBoxInvId;
};

// An item of the table stack of fromTokenTypeId.
class MovableTableSpiceRequestSendHelper final : public MovableSpiceRequestSendHelper {
 public:
  explicit MovableTableSpiceRequestSendHelper(std::string fromToken)
      : fromTokenTypeId(std::move(fromToken)) {}
  bool DoesHaveMovement(uint32_t) const override { return true; }
  // MoveUnallocatedSpicesRequest.
  RequestPtr MoveToCupboard(uint32_t toBoxInvId) const override;
  const std::string& FromTokenTypeId() const { return fromTokenTypeId; }

 private:
  const std::string fromTokenTypeId;
};

}  // namespace Client::View::UI::SpicesScreen::RequestSendHelper
