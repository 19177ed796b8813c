#pragma once
// IUI_EventsInfo_Frame: the frame of the events popup (widget type
// EventsInfo) as the area HUD opens it: it takes the event before it shows.
// Main thread only.
namespace GameModels {
class BM_Event;
}

namespace CoreGame {

class IUI_EventsInfo_Frame {
 public:
  virtual ~IUI_EventsInfo_Frame() = default;
  virtual void MountData(GameModels::BM_Event& event) = 0;
};

}  // namespace CoreGame
