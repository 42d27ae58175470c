#pragma once

// Whether this program was built with AddressSanitizer, as the test command's sanitizer build is
// (clang tells it by __has_feature, GCC by __SANITIZE_ADDRESS__); the programs a test starts come
// from the same build. Memory is then given out by the sanitizer's allocator, which pads every
// block and holds freed ones back for a while: what a process holds is not what the program holds
// in the build users run.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTS_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TESTS_ADDRESS_SANITIZER
#endif

namespace TestBuild {

#ifdef TESTS_ADDRESS_SANITIZER
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif

} // namespace TestBuild
