#pragma once
// The entry routines through which the field opens its secondary overlays at 0x80140000, each
// checking the overlay's id word first, and the small card and text routines of the diary.
#include <cstdint>

#include "libapi.h"

/// Name entry (id 5) or shop (id 7): a1 to a6 are the console's argument registers.
int secondary_overlay_entry(void* work, std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t a3, std::uintptr_t a4,
                            std::uintptr_t a5, std::uintptr_t a6);
/// Game over (id 10).
void sov_native_gover_entry(void* work, int image, int music, int sound);
/// Diary (id 19) or add-partner screen (id 20).
void niki_addhero_init(void* work, int mode);

/// Appends at most the first 20 characters of src to dst; 0.
int sov_native_niki_concat(char* dst, const char* src);
/// Copies src with its terminator; 0.
int sov_native_niki_string_copy(char* dst, const char* src);
/// 0 for every channel.
int sov_native_niki_card_type(int channel);
/// The first or next card file matching the pattern: 1 and the entry filled, or 0.
int sov_native_niki_first(const char* pattern, DIRENTRY* entry);
int sov_native_niki_next(DIRENTRY* entry);
