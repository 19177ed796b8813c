#pragma once
// GAME_ADDRESS_SANITIZER is defined when AddressSanitizer builds this unit
// (GCC says so with a macro, clang with a feature test). Storage that
// recycles memory hands it to the heap then, so a use after free is still
// caught, and the tests that count recycled blocks skip.
#if defined(__SANITIZE_ADDRESS__)
#define GAME_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_ADDRESS_SANITIZER 1
#endif
#endif
