# Sources of the game's sound calls, host volumes and song loading (one owner).
set(SOV_AUDIO_D_SOURCES
  audio/sound_song_calls.cpp
  audio/sound_effect_calls.cpp
  audio/sound_bank_calls.cpp
  audio/sound_stream_calls.cpp
  audio/sound_categories.cpp
  audio/sound_master_volume.cpp
  audio/song_loading.cpp
)
