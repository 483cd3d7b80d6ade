# Sources of the driver's sound effects, sample banks and streamed samples (one owner).
set(SOV_AUDIO_C_SOURCES
  audio/zemo_bank_stream.cpp
  audio/zemo_bank_upload.cpp
  audio/zemo_sfx_api.cpp
  audio/zemo_sfx_params.cpp
  audio/zemo_sfx_play.cpp
  audio/zemo_sfx_stop.cpp
  audio/zemo_spu_transfer.cpp
  audio/zemo_spu_wait.cpp
  audio/zemo_xa_api.cpp
  audio/zemo_xa_buffer.cpp
  audio/zemo_xa_ring.cpp
  audio/zemo_xa_voices.cpp
)
