# Sources of the driver's sound effects, sample banks and streamed samples (one owner).
set(SOV_AUDIO_C_SOURCES
  audio/zemo_pending_c.cpp
  audio/zemo_stream_pending.cpp
)
