#pragma once
// TestKelvra: a developer's check of the online purchase road, for test
// scenes (registered in development builds only).
//
// When it starts (its first frame) it makes the network facade (by default:
// the network core set up at the settings' development server, then the
// network library's factory), starts it and binds its button; every frame
// it steps the facade. A click asks the game-logic service for the external
// purchase of "folvano.package001" with checksum 0 and logs the answer as
// "<result code>, <redacted>": the answer carries the player's rewards and
// data, so its body is never written out. The facade is disposed with the
// component. Main thread only.
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace KelvraLib {
class IKelvra;
}

namespace Tests {

class TestKelvra final : public Engine::Component {
 public:
  using Factory = std::function<std::unique_ptr<KelvraLib::IKelvra>()>;

  TestKelvra();
  ~TestKelvra() override;
  // _btn
  void Describe(Engine::FieldVisitor& visitor) override;
  void OnClick();
  KelvraLib::IKelvra* Kelvra() const { return _kelvra.get(); }

  // Set before the first frame to make another facade (tests).
  Factory createKelvra;
  Engine::Ref<Engine::Button> _btn;

 protected:
  void OnFrameUpdate() override;
  void OnDestroy() override;

 private:
  void Start();

  std::unique_ptr<KelvraLib::IKelvra> _kelvra;
  bool started = false;
};

}  // namespace Tests
