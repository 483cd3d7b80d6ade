# The demo discs as a player brings them: each folder gets the SYSTEM.CNF of the edition's discs
# (data/cd) beside the files the writer makes, so it is a whole extracted disc that the launcher's
# folder check takes as its edition, and is written as a disc image, build/<preset>/demo-disc.cue
# with its raw image demo-disc.bin (demo-disc-jp.cue and .bin for the Japanese disc). The build
# tree's copy of the launcher's catalogue (launcher-data) then gets the two images' identities and
# file lists as the editions "us" and "jp", so the launcher built beside them recognises, installs
# and starts them; launcher/data itself stays as shipped. The game programs play the folders with
# or without SYSTEM.CNF: no code of theirs reads it.
foreach(edition us jp)
  if(edition STREQUAL "us")
    set(folder demo-disc)
    set(resident SLUS_047.29)
    set(volume SOV_DEMO_US)
  else()
    set(folder demo-disc-jp)
    set(resident SLPS_039.58)
    set(volume SOV_DEMO_JP)
  endif()
  set(system_cnf ${PROJECT_SOURCE_DIR}/data/cd/system-${edition}.cnf)
  set(image_${edition} ${CMAKE_BINARY_DIR}/${folder}.bin)
  set(folder_cnf_${edition} ${CMAKE_BINARY_DIR}/${folder}/SYSTEM.CNF)
  # After the writer, which makes the folder.
  add_custom_command(
    OUTPUT ${folder_cnf_${edition}}
    COMMAND ${CMAKE_COMMAND} -E copy ${system_cnf} ${folder_cnf_${edition}}
    DEPENDS ${system_cnf} ${CMAKE_BINARY_DIR}/${folder}/${resident}
    COMMENT "Writing the demo disc's SYSTEM.CNF (${edition})")
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${folder}.bin ${CMAKE_BINARY_DIR}/${folder}.cue
    COMMAND sov_disc_image --volume ${volume} ${CMAKE_BINARY_DIR}/${folder}
            ${CMAKE_BINARY_DIR}/${folder}.bin ${CMAKE_BINARY_DIR}/${folder}.cue
    DEPENDS sov_disc_image ${CMAKE_BINARY_DIR}/${folder}/${resident} ${folder_cnf_${edition}}
    COMMENT "Writing the demo disc image (${edition})")
endforeach()
add_custom_target(demo_disc_images ALL
  DEPENDS ${folder_cnf_us} ${folder_cnf_jp} ${image_us} ${image_jp}
          ${CMAKE_BINARY_DIR}/demo-disc.cue ${CMAKE_BINARY_DIR}/demo-disc-jp.cue)

if(TARGET sov_launcher_data)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(catalog ${CMAKE_BINARY_DIR}/launcher-data)
  set(entry_tool ${PROJECT_SOURCE_DIR}/tools/catalog_entry.py)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/demo-catalog.stamp
    COMMAND ${Python3_EXECUTABLE} ${entry_tool} ${image_us} us --data ${catalog}
    COMMAND ${Python3_EXECUTABLE} ${entry_tool} ${image_jp} jp --data ${catalog}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/demo-catalog.stamp
    DEPENDS ${image_us} ${image_jp} ${entry_tool} ${catalog}/supported-discs.json
    COMMENT "Filling the build's launcher catalogue with the demo disc images")
  add_custom_target(demo_disc_catalog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/demo-catalog.stamp)
  add_dependencies(demo_disc_catalog sov_launcher_data)
endif()
