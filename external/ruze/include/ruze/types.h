#pragma once
// Basic SDK types on a 64-bit Linux host. The game was written for 32-bit `long` and a
// pointer-sized `u_long` (ordering-table links hold host pointers): SDK records declare their
// `long` members with `sdk_long` and pointer-sized words with `u_long`.
#include <cstdint>
#include <sys/types.h>

using sdk_long = std::int32_t;
using sdk_ulong32 = std::uint32_t;

static_assert(sizeof(u_long) == 8, "u_long must be pointer-sized");
static_assert(sizeof(u_long) == sizeof(void*), "u_long must hold a host pointer");
static_assert(sizeof(sdk_long) == 4, "the SDK's long is 32 bits");
