include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
# The demo disc's battle: the second room's battle resource with its one monster.
sov_demo_writer(sov_demo_battle
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_battle.cpp
  DEPS sov_game_base)

# The battle's files on the disc: the party's battle forms, built from the field's sprites. The
# field library is defined by field.cmake, which includes this file.
sov_demo_writer(sov_demo_battle_disc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_battle_disc.cpp
  DEPS sov_test_support
  WRITER_DEPS sov_demo_battle sov_demo_field)
