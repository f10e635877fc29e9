#pragma once

// TUK_SCHEMA_API marks what the schema library (the target tuk::schema) exports, as TUK_API does
// for the core library: TUK_SCHEMA_SHARED for users of a shared build, TUK_SCHEMA_BUILDING while
// the schema library itself is compiled.
#if defined(_WIN32) && defined(TUK_SCHEMA_SHARED)
#ifdef TUK_SCHEMA_BUILDING
#define TUK_SCHEMA_API __declspec(dllexport)
#else
#define TUK_SCHEMA_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define TUK_SCHEMA_API __attribute__((visibility("default")))
#else
#define TUK_SCHEMA_API
#endif
