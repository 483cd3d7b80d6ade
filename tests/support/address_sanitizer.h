#pragma once
// SOV_ADDRESS_SANITIZER is 1 in a build with the address sanitizer and its leak checker (clang and
// GCC tell it apart), else 0.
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
