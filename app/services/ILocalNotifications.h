#pragma once
// ILocalNotifications: the lobby's name for the device's notification
// service, which lives with the world view's notifications
// (view/world/services/ILocalNotifications.h). The lobby initialises it once
// the main part of loading is done, only while it is not initialised.
#include "view/world/services/ILocalNotifications.h"

namespace CoreGame::App {

class ILocalNotifications : public CoreGame::ILocalNotifications {};

}  // namespace CoreGame::App
