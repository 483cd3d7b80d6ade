# The demo disc's world map: the WMAP image, the land layout with the home land, the map's
# pictures and sounds, and the home land placed in the new game.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
sov_demo_writer(sov_demo_wmap
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_wmap.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc sov_demo_media
  INCLUDE ${CMAKE_CURRENT_LIST_DIR})
