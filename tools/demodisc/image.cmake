# The demo discs also as the disc images a player brings: build/<preset>/demo-disc.cue with its raw
# image demo-disc.bin (demo-disc-jp.cue and .bin for the Japanese disc), holding the SYSTEM.CNF of
# the edition's discs (data/cd). The build tree's copy of the launcher's catalogue (launcher-data)
# then gets the two images' identities as the editions "us" and "jp", so the launcher built beside
# them recognises, installs and starts them; launcher/data itself stays as shipped.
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
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${folder}.bin ${CMAKE_BINARY_DIR}/${folder}.cue
    COMMAND sov_disc_image --volume ${volume} --add SYSTEM.CNF=${system_cnf} ${CMAKE_BINARY_DIR}/${folder}
            ${CMAKE_BINARY_DIR}/${folder}.bin ${CMAKE_BINARY_DIR}/${folder}.cue
    DEPENDS sov_disc_image ${CMAKE_BINARY_DIR}/${folder}/${resident} ${system_cnf}
    COMMENT "Writing the demo disc image (${edition})")
endforeach()
add_custom_target(demo_disc_images ALL
  DEPENDS ${image_us} ${image_jp} ${CMAKE_BINARY_DIR}/demo-disc.cue ${CMAKE_BINARY_DIR}/demo-disc-jp.cue)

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
