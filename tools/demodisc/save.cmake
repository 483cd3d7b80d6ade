include_guard(GLOBAL)
# The demo disc's memory-card side: the continue screen's image and pictures, the field image's
# card names, a formatted card folder and saves laid out as the game writes them.
sov_library(sov_demo_save
  SOURCES ${PROJECT_SOURCE_DIR}/tools/demodisc/demo_save.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc)
target_include_directories(sov_demo_save PUBLIC ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tests
                           ${PROJECT_SOURCE_DIR}/game/src)
# The card records it writes (save file, step opcodes, picture header) are the same in both
# editions; the images' layouts come from the edition the program links.
target_compile_definitions(sov_demo_save PRIVATE SOV_JP=0)
