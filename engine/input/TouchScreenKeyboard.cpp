/*
 * Tracks the current keyboard through a non-owning global that the constructor sets; the caller of
 * Open owns the object.
 */
#include "engine/input/TouchScreenKeyboard.h"

namespace Engine {

namespace {
TouchScreenKeyboard* g_current = nullptr;
}  // namespace

std::unique_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text) {
  return std::make_unique<TouchScreenKeyboard>(std::move(text));
}

TouchScreenKeyboard* TouchScreenKeyboard::Current() {
  return g_current;
}

TouchScreenKeyboard::TouchScreenKeyboard(std::string text) : text_(std::move(text)) {
  g_current = this;
}

TouchScreenKeyboard::~TouchScreenKeyboard() {
  // Destroying an older keyboard must not unset a newer one.
  if (g_current == this)
    g_current = nullptr;
}

}  // namespace Engine
