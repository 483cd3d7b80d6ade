# Sources of the driver's voices, register writers, opcode handlers and command interface (one owner).
set(SOV_AUDIO_B_SOURCES
  audio/zemo_pending_b.cpp
)
