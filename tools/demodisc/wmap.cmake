# The demo disc's world map: the WMAP image, the land layout, the map's pictures, sounds and
# effects, and the lands placed in the new game.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/field.cmake)
sov_demo_writer(sov_demo_wmap
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/demo_wmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_wmap_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_wmap_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_wmap_sprites.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc sov_demo_media sov_wmap_disc_data
  WRITER_DEPS sov_demo_field
  INCLUDE ${CMAKE_CURRENT_LIST_DIR})
