# Sources of the driver's formats, state, tick, host glue, data lock and sequencer (one owner).
set(SOV_AUDIO_A_SOURCES
  audio/zemo_pending_a.cpp
  audio/zemo_lock_pending.cpp
)
