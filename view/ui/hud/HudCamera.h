#pragma once
// HudMainCamera: the main camera the world HUDs face and turn their offsets
// by, or null while the rig has none (headless runs before the rig).
namespace Engine {
class Camera;
}

namespace CoreGame {

Engine::Camera* HudMainCamera();

}  // namespace CoreGame
