/*
 * Hands out instance ids from one plain counter; destruction kills the life token.
 */
#include "engine/scene/Object.h"

namespace Engine {

namespace {
int64_t g_nextInstanceId = 1;
}  // namespace

Object::Object(std::string name) : instanceId_(g_nextInstanceId++), name_(std::move(name)) {}

Object::~Object() {
  MarkDestroyed();
}

}  // namespace Engine
