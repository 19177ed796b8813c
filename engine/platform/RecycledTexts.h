#pragma once
// RecycledTexts: heap buffers of texts that a running game makes and drops
// all the time (AI step and goal names, tags of customers), kept so that the
// next text written takes a kept buffer instead of asking the heap.
//
// - Keep takes a text's buffer when it is heap-held (longer than the small
//   string held inside std::string) and leaves the text empty; at most
//   cKeptTexts wait on this thread, the rest go back to the heap.
// - Assign writes a text over another; when the target cannot hold it, a
//   kept buffer that can takes its place first (the target's own heap
//   buffer, if any, is kept in turn). The text written is always the same.
// - Buffers wait on the thread that kept them and go back to the heap when
//   it ends; a text kept while (or after) the thread's list is destroyed is
//   simply freed.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::RecycledTexts {

inline constexpr std::size_t cKeptTexts = 32;

void Keep(std::string& text) noexcept;
void Assign(std::string& out, std::string_view text);
// A new text holding `text`, in a kept buffer when it needs the heap.
std::string Make(std::string_view text);
// Buffers waiting on this thread (for tests).
std::size_t KeptCount();

}  // namespace Engine::RecycledTexts
