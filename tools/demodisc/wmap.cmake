# The demo disc's world map: the WMAP image, the land layout with the home land, the map's
# pictures and sounds, and the home land placed in the new game.
include_guard(GLOBAL)
sov_library(sov_demo_wmap
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/demo_wmap.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc
  INCLUDE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests)
# The records are read as the NTSC-U program declares them.
target_compile_definitions(sov_demo_wmap PRIVATE SOV_JP=0)
