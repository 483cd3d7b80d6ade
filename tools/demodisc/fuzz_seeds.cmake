# The program-image fuzz targets' seed writers: one file per image, each registering its writer
# (fuzz_image_seeds.h), compiled into both editions' seed programs.
set(SOV_IMAGE_SEED_SOURCES)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_wmap.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_menu.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_screens.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_resident.cpp)
list(APPEND SOV_IMAGE_SEED_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_seeds_field.cpp)
