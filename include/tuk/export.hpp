#pragma once

// TUK_API marks what the library exports. The library is compiled with hidden symbol visibility,
// so that a shared libtuk exports its public API and nothing else. TUK_SHARED is defined for
// users of a shared build (the CMake target says so, and on Windows the pkg-config file),
// TUK_BUILDING while the library itself is compiled.
#if defined(_WIN32) && defined(TUK_SHARED)
#ifdef TUK_BUILDING
#define TUK_API __declspec(dllexport)
#else
#define TUK_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define TUK_API __attribute__((visibility("default")))
#else
#define TUK_API
#endif
