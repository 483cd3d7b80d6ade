# The demo disc's field: the FIELD and GNAME images, the field font and the two rooms.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/save.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/battle.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/town.cmake)
sov_demo_writer(sov_demo_field
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/demo_field.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_field_images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_field_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_gover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_menu_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_ring_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_town.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_wsel.cpp
  DEPS sov_game_base sov_test_support sov_field_file_builders sov_title_test_disc sov_demo_media zemo_test_support
  WRITER_DEPS sov_demo_save sov_demo_battle sov_demo_field_effect sov_demo_town
  INCLUDE ${CMAKE_CURRENT_LIST_DIR})
