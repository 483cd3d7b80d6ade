# Where the build keeps ffmpeg's raw clip of the demo disc's opening movie.
set(SOV_DEMO_CLIP_DIR ${CMAKE_BINARY_DIR}/demo-clip)
set(SOV_DEMO_CLIP_RGB ${SOV_DEMO_CLIP_DIR}/open.rgb)
set(SOV_DEMO_CLIP_PCM ${SOV_DEMO_CLIP_DIR}/open.pcm)
