include_guard(GLOBAL)
# The demo disc's battle: the second room's battle resource with its one monster.
sov_library(sov_demo_battle
  SOURCES ${PROJECT_SOURCE_DIR}/tools/demodisc/demo_battle.cpp
  DEPS sov_game_base)
target_include_directories(sov_demo_battle PUBLIC ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/game/src)
# The battle records are the same in both editions.
target_compile_definitions(sov_demo_battle PRIVATE SOV_JP=0)

# The battle's files on the disc: the party's battle forms, built from the field's sprites. The
# field library is defined by field.cmake, which includes this file.
sov_library(sov_demo_battle_disc
  SOURCES ${PROJECT_SOURCE_DIR}/tools/demodisc/demo_battle_disc.cpp
  DEPS sov_demo_battle sov_demo_field sov_test_support)
target_compile_definitions(sov_demo_battle_disc PRIVATE SOV_JP=0)
