#pragma once
// RegisterWorldViewComponents: registers, under the names scenes and
// templates use, every component type of the world view that content may
// name. The client calls it before its first scene loads, and so does every
// test that loads content. Calling it again changes nothing. Main thread
// only.
namespace CoreGame {

void RegisterWorldViewComponents();

}  // namespace CoreGame
