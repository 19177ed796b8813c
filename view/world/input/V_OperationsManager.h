#pragma once
// V_OperationsManager: the scene singleton that marks the lobby scene's
// operations group (the quality presets and the developer console sit
// beside it). It holds nothing and does nothing of its own. Main thread
// only.
#include "core/components/SceneComponentSingleton.h"

class V_OperationsManager : public CoreGame::SceneComponentSingleton<V_OperationsManager> {};
