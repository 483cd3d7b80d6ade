# Sources of the driver's voices, register writers, opcode handlers and command interface (one owner).
set(SOV_AUDIO_B_SOURCES
  audio/zemo_b_helpers.cpp
  audio/zemo_channel_effects.cpp
  audio/zemo_pending_b.cpp
  audio/zemo_spu_writers.cpp
  audio/zemo_voice_alloc.cpp
  audio/zemo_voice_flush.cpp
  audio/zemo_voice_keyoff.cpp
  audio/zemo_voice_values.cpp
)
