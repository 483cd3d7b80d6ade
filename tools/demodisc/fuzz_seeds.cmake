# The program-image fuzz targets' seed writers: one file per image, each registering its writer
# (fuzz_image_seeds.h), compiled into both editions' seed programs.
set(SOV_IMAGE_SEED_SOURCES)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_wmap.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_menu.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_screens.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_resident.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_field.cpp)
# The card screens (their shared kit's seeds written once).
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_card_kit.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_carda.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_cload.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_niki.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_addhero.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_gosub.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_wsel.cpp)
