/*
 * Reports the master volume as not built for a non-null stream and ignores nullptr.
 */
#include "audio/audio_volumes.h"
#include "core/pending.h"

void sov_native_menu_audio_stream(SDL_AudioStream* stream) {
    if (stream) sov_native_not_built("the master volume of the audio output");
}
