include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/writers.cmake)
# The demo disc's screens beyond the field: the new game's party and bag, the name entry, the shop,
# the encyclopedia, the crafting screens and the golem workshop, and the kits their writers share
# (pictures, texts; the disc files' kit is the media library's).
sov_demo_writer(sov_demo_town
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/demo_canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_gname.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_golem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_gosub.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_party.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_screens.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_title.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_shop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_strings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_zukan.cpp
  DEPS sov_game_base sov_test_support sov_title_test_disc sov_demo_media)
