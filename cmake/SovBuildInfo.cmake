# Writes the build's identity (source revision, dirty marker, build type, the SDK layer's tree
# revision) into a generated source on every build; the file changes only when they do.
# Run as: cmake -DSOURCE_DIR=… -DOUT=… -DBUILD_TYPE=… -P SovBuildInfo.cmake
set(revision "0000000000000000000000000000000000000000")
set(dirty "")
set(ruze_pin "0000000000000000000000000000000000000000")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse HEAD OUTPUT_VARIABLE rev
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND rev MATCHES "^[0-9a-f]+$")
    set(revision ${rev})
  endif()
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse HEAD:external/ruze OUTPUT_VARIABLE pin
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND pin MATCHES "^[0-9a-f]+$")
    set(ruze_pin ${pin})
  endif()
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND NOT changes STREQUAL "")
    set(dirty "-dirty")
  endif()
endif()
if(NOT BUILD_TYPE)
  set(BUILD_TYPE "unknown")
endif()
set(text "// generated, do not edit\n#include \"core/build_info.h\"\n\nconst char sov_build_revision[] = \"${revision}\";\nconst char sov_build_dirty[] = \"${dirty}\";\nconst char sov_build_type[] = \"${BUILD_TYPE}\";\nconst char sov_ruze_pin[] = \"${ruze_pin}\";\n")
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
