include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
# The demo disc's pause menu: the MENU image the field streams when the player opens the menu.
include(${CMAKE_CURRENT_LIST_DIR}/town.cmake)
sov_demo_writer(sov_demo_menu
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_menu.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_menu_pages.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc sov_menu_image
  WRITER_DEPS sov_demo_town)
