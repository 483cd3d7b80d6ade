// The effect resource loaders and the land-effect launch. Each loader points
// the model packs into the load buffer and queues its reads in the disc order
// the effect's set was laid out in; the disc layer bounds every read by the
// room of the buffer it lands in.
#include "overlays/wmap/effects/wmap_effect_resources.h"

#include <array>
#include <span>

#include "cd/cd_queue.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/effects/wmap_land_effect_01.h"
#include "overlays/wmap/effects/wmap_land_effect_02.h"
#include "overlays/wmap/effects/wmap_land_effect_03.h"
#include "overlays/wmap/effects/wmap_land_effect_04.h"
#include "overlays/wmap/effects/wmap_land_effect_05.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

// Texture buffers, animation banks, the load buffer's start, model packs, pack 2 plus an offset,
// and the palette that goes straight to VRAM.
enum class Dest : std::uint8_t { t0, t1, t2, a0, a1, a2, a3, a4, a5, load, m1, m2, m3, m4, m5, m2_4000, m2_5000, m2_6000, palette };

// One file of an effect set and where it goes. The destination is a symbol, not an address,
// because the model pack pointers move from set to set; destination() turns it into an address
// only when the read is queued.
struct Read {
    WmapEffectResourceId resource;
    Dest dest;
};

// Negative, so it cannot be mistaken for a real offset. Zero would not do as the marker, since
// offset 0 is the start of the load buffer.
constexpr std::int32_t k_keep = -1;
/// Byte offsets in the load buffer of packs 1 to 9 and of the empty model slot;
/// k_keep leaves one.
using PackOffsets = std::array<std::int32_t, 10>;
// All ten entries are spelled out because a value-initialized array would hold zeros, and
// queue_set would then point every pack at the start of the load buffer.
constexpr PackOffsets k_no_packs = {k_keep, k_keep, k_keep, k_keep, k_keep, k_keep, k_keep, k_keep, k_keep, k_keep};

// Fills the layout from pack 1 upward and leaves the tail at k_keep: packs({0x2000, 0x4000})
// places packs 1 and 2 and leaves the other eight pointers alone. A pack cannot be skipped except
// by passing k_keep in its place. The layouts are constexpr, so an eleventh offset fails to
// compile instead of writing past the array.
constexpr PackOffsets packs(std::initializer_list<std::int32_t> offsets) {
    PackOffsets result = k_no_packs;
    // The index counts from 0 while packs count from 1, so result[0] belongs to pack 1 and
    // result[9] to the empty model slot.
    std::size_t i = 0;
    for (const std::int32_t offset : offsets) result[i++] = offset;
    return result;
}

// Uses all six animation banks and no model pack beyond the base model, which is why its pack
// layout moves no pointer.
constexpr Read k_reads_01[] = {
    {WMAP_EFFECT_01_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_01_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_01_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_01_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_01_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_01_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_01_ANIMATION_3_RESOURCE, Dest::a3}, {WMAP_EFFECT_01_ANIMATION_4_RESOURCE, Dest::a4},
    {WMAP_EFFECT_01_ANIMATION_5_RESOURCE, Dest::a5}, {WMAP_EFFECT_01_BASE_MODEL_RESOURCE, Dest::load}};
// Only two textures: texture buffer 2 is not written by this set, and wmap_start_land_effect does
// not upload that buffer for selection 2.
constexpr Read k_reads_02[] = {{WMAP_EFFECT_02_TEXTURE_0_RESOURCE, Dest::t0},
                               {WMAP_EFFECT_02_TEXTURE_1_RESOURCE, Dest::t1},
                               {WMAP_EFFECT_02_ANIMATION_0_RESOURCE, Dest::a0},
                               {WMAP_EFFECT_02_ANIMATION_1_RESOURCE, Dest::a1},
                               {WMAP_EFFECT_02_BASE_MODEL_RESOURCE, Dest::load}};
// The models come before the animations here. The entries follow the disc, so they should not be
// sorted by kind to match the other tables.
constexpr Read k_reads_03[] = {
    {WMAP_EFFECT_03_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_03_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_03_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_03_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_03_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_03_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_03_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_03_ANIMATION_2_RESOURCE, Dest::a2}};
constexpr Read k_reads_04[] = {
    {WMAP_EFFECT_04_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_04_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_04_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_04_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_04_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_04_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_04_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_04_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_04_MODEL_2_RESOURCE, Dest::m2}};
// One bundle carries every model of the set. It is read to the start of the load buffer, and
// k_packs_05 then points into it, so the offsets there must change whenever the bundle's contents
// do.
constexpr Read k_reads_05[] = {
    {WMAP_EFFECT_05_TEXTURE_0_RESOURCE, Dest::t0},     {WMAP_EFFECT_05_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_05_TEXTURE_2_RESOURCE, Dest::t2},     {WMAP_EFFECT_05_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_05_ANIMATION_1_RESOURCE, Dest::a1},   {WMAP_EFFECT_05_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_05_MODEL_BUNDLE_RESOURCE, Dest::load}};
// Pack 2 is read before pack 1. The order has no effect on the addresses, because queue_set places
// both pointers before it queues anything.
constexpr Read k_reads_07[] = {
    {WMAP_EFFECT_07_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_07_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_07_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_07_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_07_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_07_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_07_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_07_MODEL_2_RESOURCE, Dest::m2},
    {WMAP_EFFECT_07_MODEL_1_RESOURCE, Dest::m1}};
constexpr Read k_reads_08[] = {
    {WMAP_EFFECT_08_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_08_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_08_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_08_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_08_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_08_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_08_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_08_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_08_MODEL_2_RESOURCE, Dest::m2}};
constexpr Read k_reads_09[] = {
    {WMAP_EFFECT_09_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_09_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_09_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_09_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_09_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_09_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_09_ANIMATION_3_RESOURCE, Dest::a3}, {WMAP_EFFECT_09_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_09_MODEL_1_RESOURCE, Dest::m1}};
// Reads packs 1 and 2 only, although the layout for this set also places a third pack.
constexpr Read k_reads_10[] = {
    {WMAP_EFFECT_10_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_10_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_10_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_10_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_10_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_10_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_10_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_10_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_10_MODEL_2_RESOURCE, Dest::m2}};
// Two animation banks but three extra packs; banks 2 to 5 are not written by this set.
constexpr Read k_reads_11[] = {
    {WMAP_EFFECT_11_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_11_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_11_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_11_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_11_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_11_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_11_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_11_MODEL_2_RESOURCE, Dest::m2},
    {WMAP_EFFECT_11_MODEL_3_RESOURCE, Dest::m3}};
constexpr Read k_reads_12[] = {
    {WMAP_EFFECT_12_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_12_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_12_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_12_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_12_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_12_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_12_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_12_ANIMATION_2_RESOURCE, Dest::a2}};
constexpr Read k_reads_13[] = {
    {WMAP_EFFECT_13_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_13_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_13_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_13_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_13_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_13_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_13_BASE_MODEL_RESOURCE, Dest::load}};
// Another bundle set: no entry names a model pack, and the five packs are found through the fixed
// offsets in k_packs_15.
constexpr Read k_reads_15[] = {
    {WMAP_EFFECT_15_TEXTURE_0_RESOURCE, Dest::t0},     {WMAP_EFFECT_15_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_15_TEXTURE_2_RESOURCE, Dest::t2},     {WMAP_EFFECT_15_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_15_ANIMATION_1_RESOURCE, Dest::a1},   {WMAP_EFFECT_15_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_15_MODEL_BUNDLE_RESOURCE, Dest::load}};
constexpr Read k_reads_16[] = {
    {WMAP_EFFECT_16_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_16_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_16_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_16_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_16_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_16_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_16_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_16_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_16_MODEL_2_RESOURCE, Dest::m2}};
constexpr Read k_reads_17[] = {
    {WMAP_EFFECT_17_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_17_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_17_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_17_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_17_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_17_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_17_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_17_MODEL_1_RESOURCE, Dest::m1}};
// The only set with a palette and the only one with reads at an offset inside pack 2. It has no
// base model, so nothing is read to the start of the load buffer; the first model data lands at
// pack 1, 0x8000 bytes in.
constexpr Read k_reads_18[] = {{WMAP_EFFECT_18_PALETTE_RESOURCE, Dest::palette},
                               {WMAP_EFFECT_18_TEXTURE_0_RESOURCE, Dest::t0},
                               {WMAP_EFFECT_18_TEXTURE_1_RESOURCE, Dest::t1},
                               {WMAP_EFFECT_18_TEXTURE_2_RESOURCE, Dest::t2},
                               {WMAP_EFFECT_18_ANIMATION_0_RESOURCE, Dest::a0},
                               {WMAP_EFFECT_18_ANIMATION_1_RESOURCE, Dest::a1},
                               {WMAP_EFFECT_18_MODEL_1_RESOURCE, Dest::m1},
                               {WMAP_EFFECT_18_MODEL_2_RESOURCE, Dest::m2},
                               {WMAP_EFFECT_18_MODEL_2_AT_4000_RESOURCE, Dest::m2_4000},
                               {WMAP_EFFECT_18_MODEL_2_AT_5000_RESOURCE, Dest::m2_5000},
                               {WMAP_EFFECT_18_MODEL_2_AT_6000_RESOURCE, Dest::m2_6000}};
// Five animation banks and three packs, each of which has a read of its own.
constexpr Read k_reads_19[] = {
    {WMAP_EFFECT_19_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_19_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_19_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_19_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_19_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_19_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_19_ANIMATION_3_RESOURCE, Dest::a3},  {WMAP_EFFECT_19_ANIMATION_4_RESOURCE, Dest::a4},
    {WMAP_EFFECT_19_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_19_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_19_MODEL_2_RESOURCE, Dest::m2},      {WMAP_EFFECT_19_MODEL_3_RESOURCE, Dest::m3}};
constexpr Read k_reads_21[] = {
    {WMAP_EFFECT_21_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_21_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_21_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_21_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_21_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_21_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_21_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_21_MODEL_1_RESOURCE, Dest::m1}};
constexpr Read k_reads_22[] = {
    {WMAP_EFFECT_22_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_22_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_22_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_22_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_22_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_22_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_22_ANIMATION_3_RESOURCE, Dest::a3}, {WMAP_EFFECT_22_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_22_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_22_MODEL_2_RESOURCE, Dest::m2},
    {WMAP_EFFECT_22_MODEL_3_RESOURCE, Dest::m3},     {WMAP_EFFECT_22_MODEL_4_RESOURCE, Dest::m4}};
// The longest table, with thirteen reads. All models come first, then the animations, again in
// disc order.
constexpr Read k_reads_23[] = {
    {WMAP_EFFECT_23_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_23_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_23_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_23_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_23_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_23_MODEL_2_RESOURCE, Dest::m2},
    {WMAP_EFFECT_23_MODEL_3_RESOURCE, Dest::m3},     {WMAP_EFFECT_23_MODEL_4_RESOURCE, Dest::m4},
    {WMAP_EFFECT_23_ANIMATION_0_RESOURCE, Dest::a0}, {WMAP_EFFECT_23_ANIMATION_1_RESOURCE, Dest::a1},
    {WMAP_EFFECT_23_ANIMATION_2_RESOURCE, Dest::a2}, {WMAP_EFFECT_23_ANIMATION_3_RESOURCE, Dest::a3},
    {WMAP_EFFECT_23_ANIMATION_4_RESOURCE, Dest::a4}};
constexpr Read k_reads_24[] = {
    {WMAP_EFFECT_24_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_24_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_24_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_24_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_24_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_24_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_24_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_24_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_24_MODEL_2_RESOURCE, Dest::m2},      {WMAP_EFFECT_24_MODEL_3_RESOURCE, Dest::m3},
    {WMAP_EFFECT_24_MODEL_4_RESOURCE, Dest::m4}};
// A bundle set with four animation banks; its seven packs come from k_packs_25 and need no reads
// of their own.
constexpr Read k_reads_25[] = {
    {WMAP_EFFECT_25_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_25_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_25_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_25_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_25_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_25_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_25_ANIMATION_3_RESOURCE, Dest::a3}, {WMAP_EFFECT_25_MODEL_BUNDLE_RESOURCE, Dest::load}};
constexpr Read k_reads_26[] = {
    {WMAP_EFFECT_26_TEXTURE_0_RESOURCE, Dest::t0},     {WMAP_EFFECT_26_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_26_TEXTURE_2_RESOURCE, Dest::t2},     {WMAP_EFFECT_26_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_26_ANIMATION_1_RESOURCE, Dest::a1},   {WMAP_EFFECT_26_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_26_MODEL_BUNDLE_RESOURCE, Dest::load}};
constexpr Read k_reads_27[] = {
    {WMAP_EFFECT_27_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_27_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_27_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_27_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_27_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_27_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_27_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_27_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_27_MODEL_2_RESOURCE, Dest::m2},      {WMAP_EFFECT_27_MODEL_3_RESOURCE, Dest::m3},
    {WMAP_EFFECT_27_MODEL_4_RESOURCE, Dest::m4}};
constexpr Read k_reads_30[] = {
    {WMAP_EFFECT_30_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_30_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_30_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_30_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_30_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_30_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_30_ANIMATION_3_RESOURCE, Dest::a3}, {WMAP_EFFECT_30_ANIMATION_4_RESOURCE, Dest::a4},
    {WMAP_EFFECT_30_ANIMATION_5_RESOURCE, Dest::a5}, {WMAP_EFFECT_30_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_30_MODEL_1_RESOURCE, Dest::m1}};
// A bundle set whose layout uses all ten pointers, so every model the scripts reach through them
// lies inside this single read.
constexpr Read k_reads_31[] = {
    {WMAP_EFFECT_31_TEXTURE_0_RESOURCE, Dest::t0},     {WMAP_EFFECT_31_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_31_TEXTURE_2_RESOURCE, Dest::t2},     {WMAP_EFFECT_31_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_31_ANIMATION_1_RESOURCE, Dest::a1},   {WMAP_EFFECT_31_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_31_MODEL_BUNDLE_RESOURCE, Dest::load}};
// Goes from pack 1 straight to pack 3. The enumerators name fixed packs, not positions in the
// table, so the gap does not shift the later models.
constexpr Read k_reads_32[] = {
    {WMAP_EFFECT_32_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_32_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_32_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_32_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_32_ANIMATION_1_RESOURCE, Dest::a1}, {WMAP_EFFECT_32_BASE_MODEL_RESOURCE, Dest::load},
    {WMAP_EFFECT_32_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_32_MODEL_3_RESOURCE, Dest::m3},
    {WMAP_EFFECT_32_MODEL_4_RESOURCE, Dest::m4},     {WMAP_EFFECT_32_MODEL_5_RESOURCE, Dest::m5}};
// Fills banks 4, 5, 3 and 2 in that order and leaves banks 0 and 1 as they were. Each bank number
// is taken from the entry, not from its place in the table.
constexpr Read k_reads_33[] = {
    {WMAP_EFFECT_33_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_33_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_33_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_33_ANIMATION_4_RESOURCE, Dest::a4},
    {WMAP_EFFECT_33_ANIMATION_5_RESOURCE, Dest::a5}, {WMAP_EFFECT_33_ANIMATION_3_RESOURCE, Dest::a3},
    {WMAP_EFFECT_33_ANIMATION_2_RESOURCE, Dest::a2}, {WMAP_EFFECT_33_BASE_MODEL_RESOURCE, Dest::load}};
// Two textures, two banks and a base model: texture buffer 2, banks 2 to 5 and all pack pointers
// are left as the previous set had them.
constexpr Read k_reads_34[] = {{WMAP_EFFECT_34_TEXTURE_0_RESOURCE, Dest::t0},
                               {WMAP_EFFECT_34_TEXTURE_1_RESOURCE, Dest::t1},
                               {WMAP_EFFECT_34_ANIMATION_0_RESOURCE, Dest::a0},
                               {WMAP_EFFECT_34_ANIMATION_1_RESOURCE, Dest::a1},
                               {WMAP_EFFECT_34_BASE_MODEL_RESOURCE, Dest::load}};
constexpr Read k_reads_35[] = {
    {WMAP_EFFECT_35_TEXTURE_0_RESOURCE, Dest::t0},    {WMAP_EFFECT_35_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_35_TEXTURE_2_RESOURCE, Dest::t2},    {WMAP_EFFECT_35_ANIMATION_0_RESOURCE, Dest::a0},
    {WMAP_EFFECT_35_ANIMATION_1_RESOURCE, Dest::a1},  {WMAP_EFFECT_35_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_35_BASE_MODEL_RESOURCE, Dest::load}, {WMAP_EFFECT_35_MODEL_1_RESOURCE, Dest::m1},
    {WMAP_EFFECT_35_MODEL_2_RESOURCE, Dest::m2},      {WMAP_EFFECT_35_MODEL_3_RESOURCE, Dest::m3}};
// The set that belongs to no single effect number. Bank 1 is read before bank 0 and pack 2 before
// pack 1, with the base model last.
constexpr Read k_reads_shared[] = {
    {WMAP_EFFECT_SHARED_TEXTURE_0_RESOURCE, Dest::t0},   {WMAP_EFFECT_SHARED_TEXTURE_1_RESOURCE, Dest::t1},
    {WMAP_EFFECT_SHARED_TEXTURE_2_RESOURCE, Dest::t2},   {WMAP_EFFECT_SHARED_ANIMATION_1_RESOURCE, Dest::a1},
    {WMAP_EFFECT_SHARED_ANIMATION_0_RESOURCE, Dest::a0}, {WMAP_EFFECT_SHARED_ANIMATION_2_RESOURCE, Dest::a2},
    {WMAP_EFFECT_SHARED_ANIMATION_3_RESOURCE, Dest::a3}, {WMAP_EFFECT_SHARED_MODEL_2_RESOURCE, Dest::m2},
    {WMAP_EFFECT_SHARED_MODEL_1_RESOURCE, Dest::m1},     {WMAP_EFFECT_SHARED_BASE_MODEL_RESOURCE, Dest::load}};

// Leaves 0x10000 bytes for the base model and 0x2000 for pack 1. Sets 03, 07, 12 and 30 use it,
// but only 07 reads a file into pack 2; for the others the pointer is merely placed.
constexpr PackOffsets k_packs_low_pair = packs({0x10000, 0x12000});
// Leaves 0x2000 bytes each for the base model and pack 1. Sets 04, 08 and 16 fill both packs,
// while 09, 17 and 21 read only pack 1.
constexpr PackOffsets k_packs_small_pair = packs({0x2000, 0x4000});
// Bundles read whole to the load buffer: the packs are fixed offsets inside
// them, the last one the bundle's empty model slot. Bundles 05, 25 and 26 begin
// with the same models.
constexpr PackOffsets k_packs_01 = k_no_packs;
// With no offsets, the pack pointers still hold whatever the previously loaded set gave them, so
// they say nothing about this set.
constexpr PackOffsets k_packs_02 = k_no_packs;
constexpr PackOffsets k_packs_03 = k_packs_low_pair;
constexpr PackOffsets k_packs_04 = k_packs_small_pair;
// Six packs inside the bundle. Pack 1 starts at 0xFDC, so the models reached from the load
// buffer's start take up the first 0xFDC bytes.
constexpr PackOffsets k_packs_05 = packs({0xFDC, 0x1FB8, 0x5C04, 0x5EC0, 0x6494, 0x6A68});
constexpr PackOffsets k_packs_07 = k_packs_low_pair;
constexpr PackOffsets k_packs_08 = k_packs_small_pair;
constexpr PackOffsets k_packs_09 = k_packs_small_pair;
// Pack 3 has no read of its own in k_reads_10; its pointer is just set to 0x14800, which is 0xC800
// bytes past the start of pack 2.
constexpr PackOffsets k_packs_10 = packs({0x4000, 0x8000, 0x14800});
// The same first two offsets as k_packs_low_pair with a third added, and here all three packs are
// read.
constexpr PackOffsets k_packs_11 = packs({0x10000, 0x12000, 0x14000});
constexpr PackOffsets k_packs_12 = k_packs_low_pair;
constexpr PackOffsets k_packs_13 = k_no_packs;
constexpr PackOffsets k_packs_15 = packs({0x89C, 0xF3C, 0x1484, 0x2460, 0x343C});
constexpr PackOffsets k_packs_16 = k_packs_small_pair;
constexpr PackOffsets k_packs_17 = k_packs_small_pair;
// Pack 2 also anchors the three offset reads: they land at 0x14000 plus 0x4000, 0x5000 and 0x6000,
// that is at 0x18000, 0x19000 and 0x1A000 in the load buffer. Moving pack 2 moves them with it.
constexpr PackOffsets k_packs_18 = packs({0x8000, 0x14000});
constexpr PackOffsets k_packs_19 = packs({0x2000, 0x4000, 0x6000});
constexpr PackOffsets k_packs_21 = k_packs_small_pair;
// The spacing is uneven: 0x2000 bytes for the base model and for pack 1, then 0x4000 for packs 2
// and 3. A larger model file needs the offsets after it moved up.
constexpr PackOffsets k_packs_22 = packs({0x2000, 0x4000, 0x8000, 0xC000});
constexpr PackOffsets k_packs_23 = packs({0x2000, 0x4000, 0x6000, 0x8000});
// The first three packs sit 0x1000 bytes apart, and pack 3 then has 0x10800 bytes before pack 4
// begins at 0x13800.
constexpr PackOffsets k_packs_24 = packs({0x1000, 0x2000, 0x3000, 0x13800});
// Shares its first two offsets with k_packs_05 and parts from it at the third, so the layouts
// cannot be swapped even though the bundles start alike.
constexpr PackOffsets k_packs_25 = packs({0xFDC, 0x1FB8, 0x2F94, 0x3808, 0x407C, 0xC2A8, 0x172F4});
constexpr PackOffsets k_packs_26 = packs({0xFDC, 0x1B70, 0x2B4C, 0x31FC, 0x39CC, 0x3F9C});
constexpr PackOffsets k_packs_27 = packs({0x4000, 0x8000, 0xC000, 0x10000});
constexpr PackOffsets k_packs_30 = k_packs_low_pair;
// The only layout with ten offsets, so the only one that moves g_wmap_effect_empty_model_slot, to
// 0x1DF48. In every other set that pointer keeps its earlier value.
constexpr PackOffsets k_packs_31 =
    packs({0xB04C, 0xD648, 0xDB3C, 0xEFC0, 0xFF9C, 0x103F8, 0x113D4, 0x15320, 0x162FC, 0x1DF48});
// Packs 2 and 6 are placed but nothing is read into them.
constexpr PackOffsets k_packs_32 = packs({0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000});
constexpr PackOffsets k_packs_33 = k_no_packs;
constexpr PackOffsets k_packs_34 = k_no_packs;
// The base model and pack 1 have 0x1000 bytes each, pack 2 has 0x6000 bytes before pack 3 starts.
constexpr PackOffsets k_packs_35 = packs({0x1000, 0x2000, 0x8000});
// The base model has 0x5000 bytes before pack 1 begins, and pack 1 has 0x2000 before pack 2.
constexpr PackOffsets k_packs_shared = packs({0x5000, 0x7000});

// Holds the addresses of the global pointers, not their values, so queue_set can write through the
// table and destination() sees the new placement. The order is shared by PackOffsets and by m1 to
// m5 in Dest; all three must change together.
std::uint8_t **const k_pack_pointers[] = {&g_wmap_effect_model_pack_1, &g_wmap_effect_model_pack_2,
                                          &g_wmap_effect_model_pack_3, &g_wmap_effect_model_pack_4,
                                          &g_wmap_effect_model_pack_5, &g_wmap_effect_model_pack_6,
                                          &g_wmap_effect_model_pack_7, &g_wmap_effect_model_pack_8,
                                          &g_wmap_effect_model_pack_9, &g_wmap_effect_empty_model_slot};

// Indexed by the distance from Dest::a0, so the banks must stay in the order of the a0 to a5
// enumerators.
std::uint8_t *const k_animation_banks[] = {g_wmap_animation_bank_0, g_wmap_animation_bank_1, g_wmap_animation_bank_2,
                                           g_wmap_animation_bank_3, g_wmap_animation_bank_4, g_wmap_animation_bank_5};

// Gives the address for a read as of now. The model pack cases depend on the current pack
// pointers, so the set's offsets must already be applied; called earlier, this would give an
// address from the previous set's layout.
std::uint8_t *destination(Dest dest) {
    switch (dest) {
        case Dest::t0:
            return g_wmap_effect_texture_buffer_0;
        case Dest::t1:
            return g_wmap_effect_texture_buffer_1;
        case Dest::t2:
            return g_wmap_effect_texture_buffer_2;
        case Dest::load:
            return g_wmap_load_buffer;
        // These three add to the live pack 2 pointer, so one file set can place several files
        // behind the start of that pack.
        case Dest::m2_4000:
            return g_wmap_effect_model_pack_2 + 0x4000;
        case Dest::m2_5000:
            return g_wmap_effect_model_pack_2 + 0x5000;
        case Dest::m2_6000:
            return g_wmap_effect_model_pack_2 + 0x6000;
        // The palette has no buffer in memory. queue_set filters it out before asking for an
        // address, so this null is never passed on to the disc queue.
        case Dest::palette:
            return nullptr;
        default:
            break;
    }
    // What is left is a bank or a pack, found by distance in the enum: a3 gives bank 3, m5 gives
    // entry 4, which is pack 5. An enumerator added to Dest outside those two runs needs its own
    // case above, or it would be taken as an index into the pack table.
    if (dest >= Dest::a0 && dest <= Dest::a5)
        return k_animation_banks[static_cast<int>(dest) - static_cast<int>(Dest::a0)];
    return *k_pack_pointers[static_cast<int>(dest) - static_cast<int>(Dest::m1)];
}

// Applies one effect set: pack pointers first, then the palette, then the queued reads. A table
// that reads into m1 to m5 needs an offset for that pack in its layout, otherwise the file would
// go wherever an earlier set left the pointer.
void queue_set(const PackOffsets &offsets, std::span<const Read> reads) {
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        // The pointers change at once, but the data behind them arrives only as the queue is
        // worked off; users must wait for the queue to empty before they follow them.
        if (offsets[k] != k_keep) *k_pack_pointers[k] = g_wmap_load_buffer + offsets[k];
    }
    // The palette goes to VRAM at once, ahead of the queued reads.
    for (const Read &read : reads) {
        if (read.dest == Dest::palette) wmap_load_tim_file(read.resource);
    }
    // A second pass in table order, which is the disc order. The palette is skipped because the
    // first pass has already dealt with it.
    for (const Read &read : reads) {
        if (read.dest != Dest::palette) cdrom_queue_read(read.resource, destination(read.dest));
    }
}

// Indexed by selection, 0 to 33. Entries 2 and 22 hold the plain land entry because
// wmap_start_land_effect picks those two scripts itself. Ids 6, 14, 20, 28 and 29 hold it because
// they have no script of their own here, and they have no read table above either.
constexpr WmapSequenceCallback k_land_effect_scripts[] = {
    wmap_land_effect_00_run, wmap_land_effect_01_run, wmap_run_land_entry,     wmap_land_effect_03_run,
    wmap_land_effect_04_run, wmap_land_effect_05_run, wmap_run_land_entry,     wmap_land_effect_07_run,
    wmap_land_effect_08_run, wmap_land_effect_09_run, wmap_land_effect_10_run, wmap_land_effect_11_run,
    wmap_land_effect_12_run, wmap_land_effect_13_run, wmap_run_land_entry,     wmap_land_effect_15_run,
    wmap_land_effect_16_run, wmap_land_effect_17_run, wmap_land_effect_18_run, wmap_land_effect_19_run,
    wmap_run_land_entry,     wmap_land_effect_21_run, wmap_run_land_entry,     wmap_land_effect_23_run,
    wmap_land_effect_24_run, wmap_land_effect_25_run, wmap_land_effect_26_run, wmap_land_effect_27_run,
    wmap_run_land_entry,     wmap_run_land_entry,     wmap_land_effect_30_run, wmap_land_effect_31_run,
    wmap_land_effect_32_run, wmap_land_effect_33_run};

// Placing artifact 22 puts land 16 on the map.
constexpr std::uint32_t k_artifact_22_land = 16;

// Does nothing for a record past the end of the land table. The index is unsigned, so a negative
// value passed in also becomes large and is skipped.
void resolve_land_image(std::uint32_t record) {
    if (record < wmap_land_records) wmap_resolve_land_image(&g_wmap_land_display[record]);
}

}  // namespace

// Queues a single texture without touching the rest of the set. The cast keeps the low 16 bits of
// the index, so 0x10005 would read resource 5. The read is only queued on return, as in the two
// functions below.
void wmap_queue_effect_texture_0(std::int32_t resource_index) {
    cdrom_queue_read(static_cast<std::uint16_t>(resource_index), g_wmap_effect_texture_buffer_0);
}
void wmap_queue_effect_texture_1(std::int32_t resource_index) {
    cdrom_queue_read(static_cast<std::uint16_t>(resource_index), g_wmap_effect_texture_buffer_1);
}
void wmap_queue_effect_texture_2(std::int32_t resource_index) {
    cdrom_queue_read(static_cast<std::uint16_t>(resource_index), g_wmap_effect_texture_buffer_2);
}

// Loads an effect's set unless it is the one loaded last. The index is remembered here and not in
// the loaders, so a loader or single texture read called directly leaves the remembered value as
// it was.
void wmap_queue_effect_resources(std::int32_t effect_index) {
    // Comes before the comparison, so earlier reads have finished in both cases: a repeated
    // request returns with its data in place, and a new set does not move the pack pointers while
    // reads are still under way.
    cdrom_wait_queue_empty();
    if (effect_index == g_wmap_last_effect_resource_set) return;
    // Stores the index as given, before the range check may replace it with 0.
    g_wmap_last_effect_resource_set = effect_index;
    std::uint32_t id = static_cast<std::uint32_t>(effect_index);
    // The unsigned form catches negative indices with the same test: -1 becomes 0xFFFFFFFF. An
    // index outside the table raises the exit flag and carries on with entry 0, so the table is
    // never read out of bounds.
    if (id >= static_cast<std::uint32_t>(wmap_effect_loader_count)) {
        g_wmap_exit_frame = 1;
        id = 0;
    }
    // Empty entries are ids the image has no loader for.
    if (WmapEffectLoader loader = g_wmap_effect_resource_loaders[id]) loader();
}

// Uploads the loaded textures, resolves the land's image and starts the script for the selection.
// The effect's set must have been queued beforehand, since nothing is read here.
void wmap_start_land_effect(std::uint32_t selection) {
    g_wmap_land_image_cache_missed = 0;
    // The uploads below take their data from the texture buffers, so the queued reads have to be
    // complete first.
    cdrom_wait_queue_empty();
    wmap_upload_tim(g_wmap_effect_texture_buffer_0);
    wmap_upload_tim(g_wmap_effect_texture_buffer_1);
    // The fallback for selections past the script table: 34 and above upload three textures and
    // run the plain land entry.
    WmapSequenceCallback script = wmap_run_land_entry;
    // Handled apart from the table because this set has only two textures; uploading buffer 2
    // would send data left by another set.
    if (selection == 2) {
        resolve_land_image(2);
        script = wmap_land_effect_02_run;
    } else {
        wmap_upload_tim(g_wmap_effect_texture_buffer_2);
        // Also handled apart, because the selection and the land record differ: the image comes
        // from record 16, while the script is the one for 22.
        if (selection == 22) {
            resolve_land_image(k_artifact_22_land);
            script = wmap_land_effect_22_run;
        } else {
            resolve_land_image(selection);
            // The selection serves both as land record and as script index, and each use has its
            // own bound: selection 40 would skip the script table and start wmap_run_land_entry.
            if (selection < std::size(k_land_effect_scripts)) script = k_land_effect_scripts[selection];
        }
    }
    // Started last, once the textures are uploaded and the land image is resolved.
    wmap_start_sequence(script);
}

// Each of these loaders joins a pack layout to the read table of the same number. The two must
// stay paired, because the reads go through the pointers that the layout sets.
void wmap_queue_effect_01_resources(void) { queue_set(k_packs_01, k_reads_01); }
void wmap_queue_effect_02_resources(void) { queue_set(k_packs_02, k_reads_02); }
void wmap_queue_effect_03_resources(void) { queue_set(k_packs_03, k_reads_03); }
void wmap_queue_effect_04_resources(void) { queue_set(k_packs_04, k_reads_04); }
void wmap_queue_effect_05_resources(void) { queue_set(k_packs_05, k_reads_05); }
// The numbering skips 06, as it later skips 14, 20, 28 and 29; those ids have no tables.
void wmap_queue_effect_07_resources(void) { queue_set(k_packs_07, k_reads_07); }
void wmap_queue_effect_08_resources(void) { queue_set(k_packs_08, k_reads_08); }
void wmap_queue_effect_09_resources(void) { queue_set(k_packs_09, k_reads_09); }
void wmap_queue_effect_10_resources(void) { queue_set(k_packs_10, k_reads_10); }
void wmap_queue_effect_11_resources(void) { queue_set(k_packs_11, k_reads_11); }
void wmap_queue_effect_12_resources(void) { queue_set(k_packs_12, k_reads_12); }
void wmap_queue_effect_13_resources(void) { queue_set(k_packs_13, k_reads_13); }
void wmap_queue_effect_15_resources(void) { queue_set(k_packs_15, k_reads_15); }
void wmap_queue_effect_16_resources(void) { queue_set(k_packs_16, k_reads_16); }
void wmap_queue_effect_17_resources(void) { queue_set(k_packs_17, k_reads_17); }
void wmap_queue_effect_18_resources(void) { queue_set(k_packs_18, k_reads_18); }
void wmap_queue_effect_19_resources(void) { queue_set(k_packs_19, k_reads_19); }
void wmap_queue_effect_21_resources(void) { queue_set(k_packs_21, k_reads_21); }
void wmap_queue_effect_22_resources(void) { queue_set(k_packs_22, k_reads_22); }
void wmap_queue_effect_23_resources(void) { queue_set(k_packs_23, k_reads_23); }
void wmap_queue_effect_24_resources(void) { queue_set(k_packs_24, k_reads_24); }
void wmap_queue_effect_25_resources(void) { queue_set(k_packs_25, k_reads_25); }
void wmap_queue_effect_26_resources(void) { queue_set(k_packs_26, k_reads_26); }
void wmap_queue_effect_27_resources(void) { queue_set(k_packs_27, k_reads_27); }
void wmap_queue_effect_30_resources(void) { queue_set(k_packs_30, k_reads_30); }
void wmap_queue_effect_31_resources(void) { queue_set(k_packs_31, k_reads_31); }
void wmap_queue_effect_32_resources(void) { queue_set(k_packs_32, k_reads_32); }
void wmap_queue_effect_33_resources(void) { queue_set(k_packs_33, k_reads_33); }
// Sets 34 and 35 have loaders but lie past the end of k_land_effect_scripts, so
// wmap_start_land_effect has no script of their own for them.
void wmap_queue_effect_34_resources(void) { queue_set(k_packs_34, k_reads_34); }
void wmap_queue_effect_35_resources(void) { queue_set(k_packs_35, k_reads_35); }
void wmap_queue_shared_land_effect_resources(void) { queue_set(k_packs_shared, k_reads_shared); }
