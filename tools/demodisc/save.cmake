include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/town.cmake)
# The demo disc's memory-card side: the continue screen's image and pictures, the field image's
# card names, a formatted card folder and saves laid out as the game writes them; and the text
# tables of the field and card screens' images.
sov_demo_writer(sov_demo_save
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_save.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_texts.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc
  WRITER_DEPS sov_demo_town)
