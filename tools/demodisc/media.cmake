# The demo disc's opening movie, sounds and Japanese disc: the MDEC and ADPCM encoders, the STR
# writer, the sound files and the Shift-JIS texts, and the kit every writer part writes its disc
# files with. Edition-neutral: the program that links it picks the unit tables.
sov_library(sov_demo_media
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/demo_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_japanese.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_movie.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_movie_mdec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_sound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_sound_adpcm.cpp
  DEPS sov_game_base sov_test_support sov_movie_test_str zemo_test_support
  INCLUDE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tests)

# The opening movie's clip, made by ffmpeg's test sources at build time: 3 seconds of moving test
# pictures (320 x 240 at 15 frames a second, raw RGB24) and a two-tone chord (44,100 Hz stereo PCM).
include(${CMAKE_CURRENT_LIST_DIR}/demo_clip.cmake)
find_program(SOV_FFMPEG ffmpeg)
if(SOV_FFMPEG)
  add_custom_command(
    OUTPUT ${SOV_DEMO_CLIP_RGB} ${SOV_DEMO_CLIP_PCM}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SOV_DEMO_CLIP_DIR}
    COMMAND ${SOV_FFMPEG} -nostdin -loglevel error -y -f lavfi -i testsrc2=size=320x240:rate=15:duration=3
            -frames:v 45 -pix_fmt rgb24 -f rawvideo ${SOV_DEMO_CLIP_RGB}
    COMMAND ${SOV_FFMPEG} -nostdin -loglevel error -y -f lavfi
            -i "aevalsrc=0.2*sin(2*PI*440*t)*(1-t/4)|0.2*sin(2*PI*660*t)*(1-t/4):s=44100:d=3" -f s16le
            ${SOV_DEMO_CLIP_PCM}
    COMMENT "Making the demo disc's movie clip with ffmpeg"
    VERBATIM)
else()
  add_custom_command(
    OUTPUT ${SOV_DEMO_CLIP_RGB} ${SOV_DEMO_CLIP_PCM}
    COMMAND ${CMAKE_COMMAND} -E echo "error: ffmpeg was not found; the demo disc's movie is made with it (install ffmpeg)."
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
