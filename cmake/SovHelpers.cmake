# Helpers that define the project's targets the same way everywhere.

# sov_library(NAME SOURCES ... [DEPS ...] [INCLUDE dir]) — an edition-neutral static library.
function(sov_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INCLUDE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${SOV_WARNINGS})
  if(A_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_INCLUDE})
  endif()
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# The game program is built once for each disc edition from the same source lists.
set(SOV_EDITIONS us jp)
set(SOV_EDITION_PREFIX_us sov)
set(SOV_EDITION_PREFIX_jp sov_jp)

# sov_game_library(AREA SOURCES ... [JP_SOURCES ...] [US_SOURCES ...] [DEPS ...] [GAME_DEPS area ...])
# defines sov_<area> and sov_jp_<area>; the second is compiled with SOV_JP=1 and its variant files.
# GAME_DEPS name other game areas; they resolve to the same edition's library.
function(sov_game_library area)
  cmake_parse_arguments(A "" "" "SOURCES;JP_SOURCES;US_SOURCES;DEPS;GAME_DEPS" ${ARGN})
  foreach(ed IN LISTS SOV_EDITIONS)
    set(prefix ${SOV_EDITION_PREFIX_${ed}})
    set(t ${prefix}_${area})
    if(ed STREQUAL "jp")
      add_library(${t} STATIC ${A_SOURCES} ${A_JP_SOURCES})
      target_compile_definitions(${t} PUBLIC SOV_JP=1)
    else()
      add_library(${t} STATIC ${A_SOURCES} ${A_US_SOURCES})
      target_compile_definitions(${t} PUBLIC SOV_JP=0)
    endif()
    target_compile_options(${t} PRIVATE ${SOV_WARNINGS})
    target_include_directories(${t} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/game/src)
    target_link_libraries(${t} PUBLIC sov_game_base ${A_DEPS})
    foreach(dep IN LISTS A_GAME_DEPS)
      target_link_libraries(${t} PUBLIC ${prefix}_${dep})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY SOV_GAME_AREAS_${ed} ${t})
  endforeach()
endfunction()

# sov_game_program(NAME EDITION SOURCES ...) links every area of one edition into a program; the
# areas call each other in both directions, so they are linked as one rescanned group.
function(sov_game_program name edition)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${SOV_WARNINGS})
  sov_game_link_all(${name} ${edition})
endfunction()

# sov_game_link_all(target edition) links every game area of an edition, as the programs do.
function(sov_game_link_all target edition)
  get_property(areas GLOBAL PROPERTY SOV_GAME_AREAS_${edition})
  string(REPLACE ";" "," _group "${areas}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${_group}>")
  foreach(a IN LISTS areas)
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${a},INTERFACE_LINK_LIBRARIES>)
  endforeach()
endfunction()
