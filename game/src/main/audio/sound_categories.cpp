// Music and sound-effect volumes: kept in the settings record and handed to the sound-processor
// emulation through a sink, which exists only once the driver and audio output run.
#include "main/audio/sound_host.h"
#include "ruze/spu.h"
#include "settings/settings_service.h"

namespace {

// Null until a sink is set; levels applied before then are only marked as pending.
SovAudioCategorySink s_sink = nullptr;
// Set when levels were applied without a sink, so that setting one hands them over at once.
bool s_pending = false;

bool known_category(int category) {
    return category == sov::settings::audio_music || category == sov::settings::audio_effects;
}

// Indexes without a check: callers test the category first or pass a fixed one.
const sov::settings::AudioLevel& category_level(int category) {
    return sov::settings::settings().values().audio.categories[static_cast<std::size_t>(category)];
}

// Muting sends 0 but leaves the stored volume alone, so unmuting brings the old level back.
unsigned heard_volume(const sov::settings::AudioLevel& level) {
    return level.muted ? 0u : static_cast<unsigned>(level.volume);
}

}  // namespace

void sov_native_sound_started(void) { sov_native_audio_set_category_sink(sov_sound_set_player_volumes); }

void sov_sound_set_player_volumes(unsigned music, unsigned effects) {
    sov_native_spu_set_category_volumes(music, effects);
}

void sov_native_audio_set_category_sink(SovAudioCategorySink sink) {
    s_sink = sink;
    if (s_pending && s_sink) sov_native_audio_apply_categories();
}

void sov_native_audio_apply_categories(void) {
    // No levels are saved here, because the later call reads the settings afresh and so picks up
    // the newest values.
    if (!s_sink) {
        s_pending = true;
        return;
    }
    s_pending = false;
    s_sink(heard_volume(category_level(sov::settings::audio_music)),
           heard_volume(category_level(sov::settings::audio_effects)));
}

int sov_native_audio_category_volume(int category) {
    // An unknown category reads as full volume and, below, as not muted.
    return known_category(category) ? category_level(category).volume : sov::settings::AudioLevel::maximum_volume;
}

int sov_native_audio_category_muted(int category) {
    return known_category(category) && category_level(category).muted ? 1 : 0;
}

void sov_native_audio_category_set(int category, int volume, int muted) {
    // A bad category or volume changes nothing, the mute state included.
    if (!known_category(category) || volume < 0 || volume > sov::settings::AudioLevel::maximum_volume) return;
    sov::settings::settings().values().audio.categories[static_cast<std::size_t>(category)] = {volume, muted != 0};
    sov_native_audio_apply_categories();
}
