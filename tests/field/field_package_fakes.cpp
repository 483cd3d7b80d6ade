/*
 * Builds sprite packages in memory and records what the field code does with uploads, disc reads,
 * effects and sounds. A test puts files into `world().disc`, runs the code and then looks at the
 * upload rectangles and the log. The calls that log share one list, so their order relative to
 * each other can be checked too. That state lasts until `reset`, which also empties the disc.
 */
#include "field_package_fakes.h"

#include <cstring>

#include "cd/cd_queue.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_session.h"

namespace package_fakes {

namespace {
World s_world;

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The length in front counts its own 12-byte header, and pixels are 16-bit units. A block of 64 by
// 256 has 32,768 data bytes and a length of 32,780.
void block(std::vector<std::uint8_t>& b, int w, int h) {
    const std::size_t data = static_cast<std::size_t>(w) * h * 2;
    put32(b, static_cast<std::uint32_t>(12 + data));
    put16(b, 0);
    put16(b, 0);
    put16(b, w);
    put16(b, h);
    b.insert(b.end(), data, 0x5A);
}
std::vector<std::uint8_t> tim(int palette_w, int w, int h) {
    std::vector<std::uint8_t> b;
    put32(b, 0x10);
    // In a TIM file bit 3 of the flags announces a palette block, which is why one is written
    // ahead of the picture.
    put32(b, 8);
    block(b, palette_w, 1);
    block(b, w, h);
    return b;
}
}  // namespace

World& world(void) { return s_world; }
void reset(void) { s_world = World{}; }

// Counts from 2 to 4 give that many sections, with the sprite data as the last one.
std::vector<std::uint8_t> package(int sections, const std::vector<std::uint8_t>& sprite_data, int picture_w,
                                  int picture_h) {
    std::vector<std::vector<std::uint8_t>> parts;
    if (sections >= 1) parts.push_back(tim(256, 64, 256));
    if (sections >= 3) parts.push_back(tim(16, picture_w, picture_h));
    if (sections >= 4) parts.push_back(tim(64, 64, 128));
    parts.push_back(sprite_data);
    std::vector<std::uint8_t> out;
    // Offsets count from the start of the package, and the table of 4 bytes per section comes
    // first. With three sections the first begins at 12, so the first offset also tells the number
    // of sections.
    std::uint32_t offset = static_cast<std::uint32_t>(4 * parts.size());
    for (const auto& p : parts) {
        put32(out, offset);
        offset += static_cast<std::uint32_t>(p.size());
    }
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace package_fakes

// Keeps the rectangle only; the pixels are not looked at.
int sov_graphics_upload(RECT* r, const void*) {
    package_fakes::world().uploads.push_back({r->x, r->y, r->w, r->h});
    return 0;
}
// The read finishes before the call returns, so waiting for the queue has nothing to do. The whole
// file is copied, so `destination` must have room for it. A resource that is not on the disc is
// still logged, returns 0 and leaves `destination` unchanged.
int32_t cdrom_queue_read(int32_t resource, void* destination) {
    auto& disc = package_fakes::world().disc;
    package_fakes::world().log.push_back("read " + std::to_string(resource));
    auto found = disc.find(resource);
    if (found == disc.end()) return 0;
    std::memcpy(destination, found->second.data(), found->second.size());
    return static_cast<int32_t>(found->second.size());
}
void cdrom_wait_queue_empty(void) {}

void field_advance_actor_effects(FieldActorSlot*) { package_fakes::world().log.push_back("advance effects"); }
void field_collect_attack_sphere_hits(FieldActorSlot*, std::int32_t part) {
    package_fakes::world().log.push_back("hits " + std::to_string(part));
}
std::int32_t field_spawn_actor_effect(FieldActorSlot*, std::int32_t part, std::int32_t) {
    package_fakes::world().log.push_back("spawn " + std::to_string(part));
    // No effect is created here, and the caller gets -1 whatever the part.
    return -1;
}
void field_release_actor_binding(std::int32_t owner) {
    package_fakes::world().log.push_back("release binding " + std::to_string(owner));
}
void field_play_sound(int sound, int pan) {
    package_fakes::world().log.push_back("sound " + std::to_string(sound) + " pan " + std::to_string(pan));
}
void field_retire_effect(FieldMotionRecord*, FieldObjectPart*) { package_fakes::world().log.push_back("retire"); }
void field_play_weapon_sfx(std::int32_t sound, std::int32_t pan, std::int32_t owner) {
    package_fakes::world().log.push_back("weapon " + std::to_string(sound) + " pan " + std::to_string(pan) + " owner " +
                                         std::to_string(owner));
}
