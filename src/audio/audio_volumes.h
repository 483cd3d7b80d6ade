#pragma once
// What the audio output tells the settings about its stream.

struct SDL_AudioStream;

/// Remembers the game's output stream (nullptr when it is gone) and applies the master volume to it.
void sov_native_menu_audio_stream(SDL_AudioStream* stream);
