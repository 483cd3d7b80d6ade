# Sources of the game's sound calls, host volumes and song loading (one owner).
set(SOV_AUDIO_D_SOURCES
  audio/sound_pending.cpp
)
