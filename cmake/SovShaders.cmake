# GLSL shaders compiled to SPIR-V at build time and embedded as byte arrays.
find_program(GLSLANG_VALIDATOR glslangValidator REQUIRED)

# sov_shaders(TARGET target SOURCES a.vert b.frag ...) — adds <build>/shaders/<name>.spv.h for each.
function(sov_shaders)
  cmake_parse_arguments(A "" "TARGET" "SOURCES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/shaders)
  set(headers)
  foreach(src IN LISTS A_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(fname ${src} NAME)
    string(MAKE_C_IDENTIFIER ${fname} ident)
    set(spv ${out_dir}/${fname}.spv)
    set(hdr ${out_dir}/${fname}.spv.h)
    add_custom_command(OUTPUT ${hdr}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${GLSLANG_VALIDATOR} -V --quiet -o ${spv} ${abs}
      COMMAND ${CMAKE_COMMAND} -DIN=${spv} -DOUT=${hdr} -DNAME=${ident}_spv -P ${PROJECT_SOURCE_DIR}/cmake/EmbedBinary.cmake
      DEPENDS ${abs} ${PROJECT_SOURCE_DIR}/cmake/EmbedBinary.cmake
      COMMENT "SPIR-V ${fname}" VERBATIM)
    list(APPEND headers ${hdr})
  endforeach()
  target_sources(${A_TARGET} PRIVATE ${headers})
  target_include_directories(${A_TARGET} PRIVATE ${out_dir})
endfunction()
