// The upload queue, sound effects and pad 1 recorded or fed by the text window tests.
#include "field_text_fixture.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_world.h"

void field_queue_vram_upload(FieldImageReq* request) {
    text_test::Upload u{request->rect, {}};
    const auto* words = static_cast<const std::uint16_t*>(request->data);
    u.words.assign(words, words + request->rect.w * request->rect.h);
    text_test::recorder().uploads.push_back(std::move(u));
}
void sov_sound_play_effect(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    text_test::recorder().sounds.push_back(id);
}
const ControllerSample* sov_input_sample(int) { return &text_test::recorder().pad; }
