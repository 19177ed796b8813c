/*
 * Builds the request that matches where a spice sits and where it was dropped, and queues it
 * through ModelRequester.
 */
#include "view/ui/spices/MovableSpiceRequestSendHelper.h"

#include "tavrel/tavrel.pb.h"

#include "model/commerce/ModelRequester.h"

namespace Client::View::UI::SpicesScreen::RequestSendHelper {

RequestPtr MovableCupboardSpiceRequestSendHelper::MoveToCupboard(uint32_t toBoxInvId) const {
  // A drop from box 4 onto box 4 ends here: no request is built, and null tells the caller so.
  if (!DoesHaveMovement(toBoxInvId))
    return nullptr;
  tavrel::MoveSpicesRequest request;
  request.set_outspiceboxinvid(fromBoxInvId);
  request.set_inspiceboxinvid(toBoxInvId);
  request.set_count(cMoveCount);
  return GameModels::ModelRequester().Add(std::move(request));
}

RequestPtr MovableCupboardSpiceRequestSendHelper::MoveToTable() const {
  tavrel::MoveSpicesToUnallocatedRequest request;
  request.set_outspiceboxinvid(fromBoxInvId);
  request.set_count(cMoveCount);
  return GameModels::ModelRequester().Add(std::move(request));
}

// The source is named by token type, as a table stack has no box id. Every box is a real move from
// the table, so nothing is checked first.
RequestPtr MovableTableSpiceRequestSendHelper::MoveToCupboard(uint32_t toBoxInvId) const {
  tavrel::MoveUnallocatedSpicesRequest request;
  request.set_inspiceboxinvid(toBoxInvId);
  request.set_tokentypeid(fromTokenTypeId);
  request.set_count(cMoveCount);
  return GameModels::ModelRequester().Add(std::move(request));
}

}  // namespace Client::View::UI::SpicesScreen::RequestSendHelper
