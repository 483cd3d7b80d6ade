// The upload queue, sound effects and pad 1 recorded or fed by the text window tests.
#include "field_text_fixture.h"

#include <cstring>

#include "cd/cd_stream.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_world.h"

// Records the uploads, fills, copies, waits and sounds asked for by the field code in
// text_test::recorder(), and answers pad and disc reads from the same place. Upload pixels are
// copied at the call, because the packet area they may lie in is reused on the next frame.
void field_queue_vram_upload(FieldImageReq* request) {
    text_test::Upload u{request->rect, {}};
    const auto* words = static_cast<const std::uint16_t*>(request->data);
    u.words.assign(words, words + request->rect.w * request->rect.h);
    text_test::recorder().uploads.push_back(std::move(u));
}
void sov_sound_play_effect(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    text_test::recorder().sounds.push_back(id);
}
// Points at the live record, so a press lasts until the test changes it.
const ControllerSample* sov_input_sample(int) { return &text_test::recorder().pad; }
int sov_graphics_upload(RECT* area, const void* pixels) {
    text_test::Upload u{*area, {}};
    const auto* words = static_cast<const std::uint16_t*>(pixels);
    u.words.assign(words, words + area->w * area->h);
    text_test::recorder().direct_uploads.push_back(std::move(u));
    return 0;
}
int sov_graphics_fill(RECT* area, int, int, int) {
    text_test::recorder().fills.push_back(*area);
    return 0;
}
int sov_graphics_copy(RECT* area, int x, int y) {
    // The destination is a position only; its width and height stay 0.
    text_test::recorder().copies.push_back({*area, RECT{static_cast<short>(x), static_cast<short>(y), 0, 0}});
    return 0;
}
int sov_graphics_wait(int) { return ++text_test::recorder().waits, 0; }
int32_t cdrom_stream(int32_t resource, void* destination) {
    // Any other resource fails with -1, while empty textures give a length of 0.
    if (resource != 177) return -1;
    const std::vector<std::uint8_t>& blob = text_test::recorder().window_textures;
    std::memcpy(destination, blob.data(), blob.size());
    return static_cast<int32_t>(blob.size());
}
