#pragma once
// SOV_ADDRESS_SANITIZER is 1 in a build with the address sanitizer and its leak checker (clang and
// GCC tell it apart), else 0; sov_build::k_slowdown is how much slower such a build runs.
#if defined(__SANITIZE_ADDRESS__)
#define SOV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOV_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef SOV_ADDRESS_SANITIZER
#define SOV_ADDRESS_SANITIZER 0
#endif

namespace sov_build {

/// How many times slower than the optimised build this build runs the project's own code (the mod
/// sandbox's, whose charges are the optimised build's times): the sanitizers' checks take about
/// twice as long. Bounds on the processor time of work are scaled by it.
constexpr double k_slowdown = SOV_ADDRESS_SANITIZER ? 2 : 1;

}  // namespace sov_build
