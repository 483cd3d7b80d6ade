include_guard(GLOBAL)
# sov_demo_writer(NAME SOURCES ... [DEPS ...] [WRITER_DEPS name ...] [INCLUDE dir ...]) defines a part of
# the demo disc's writer once for each disc edition: NAME_us compiled with SOV_JP=0 and NAME_jp with
# SOV_JP=1, so that it reads the records as that edition's program declares them. WRITER_DEPS name
# other writer parts; they resolve to the same edition's library. The program that links a part
# links the edition's unit tables with it (sov_game_link_all).
function(sov_demo_writer name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;WRITER_DEPS;INCLUDE" ${ARGN})
  foreach(edition IN LISTS SOV_EDITIONS)
    set(t ${name}_${edition})
    sov_library(${t} SOURCES ${A_SOURCES} DEPS ${A_DEPS}
                INCLUDE ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/game/src ${A_INCLUDE})
    if(edition STREQUAL "jp")
      target_compile_definitions(${t} PRIVATE SOV_JP=1)
    else()
      target_compile_definitions(${t} PRIVATE SOV_JP=0)
    endif()
    foreach(dep IN LISTS A_WRITER_DEPS)
      target_link_libraries(${t} PUBLIC ${dep}_${edition})
    endforeach()
  endforeach()
endfunction()
