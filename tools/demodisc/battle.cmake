include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
# The demo disc's battle: the second room's battle resource with its two monsters, and the field
# image's battle tables (drops, ability rules, the drops' builtin animations).
sov_demo_writer(sov_demo_battle
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_battle.cpp ${CMAKE_CURRENT_LIST_DIR}/demo_battle_tables.cpp
          ${CMAKE_CURRENT_LIST_DIR}/demo_battle_actions.cpp
  DEPS sov_game_base sov_test_support
  WRITER_DEPS sov_demo_save)

# The first room's field effect: the shrine and its streamed animation.
sov_demo_writer(sov_demo_field_effect
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_field_effect.cpp
  DEPS sov_game_base sov_demo_media sov_title_test_disc
  WRITER_DEPS sov_demo_town
  INCLUDE ${CMAKE_CURRENT_LIST_DIR})

# The battle's files on the disc: the party's battle forms, built from the field's sprites. The
# field library is defined by field.cmake, which includes this file.
sov_demo_writer(sov_demo_battle_disc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_battle_disc.cpp
  DEPS sov_test_support
  WRITER_DEPS sov_demo_battle sov_demo_field)
