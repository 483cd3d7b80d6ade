# Program-image tables: the generator turns the manifests (one per image) and the record layouts
# into one table file per image plus an index of the images, written at build time.

set(SOV_UNIT_TYPES ${PROJECT_SOURCE_DIR}/data/units/types.def)
list(APPEND SOV_UNIT_TYPES ${PROJECT_SOURCE_DIR}/data/units/overlay_types.def)
set(SOV_UNIT_IMAGES ${PROJECT_SOURCE_DIR}/data/units/images.def)

# sov_unit_tables(OUT_VAR OUTPUT_DIR dir MANIFESTS m ... [IMAGES file] [TYPES file ...] [NO_INDEX])
# sets OUT_VAR to the generated sources.
function(sov_unit_tables out_var)
  cmake_parse_arguments(A "NO_INDEX" "OUTPUT_DIR;IMAGES" "MANIFESTS;TYPES" ${ARGN})
  if(NOT A_TYPES)
    set(A_TYPES ${SOV_UNIT_TYPES})
  endif()
  if(NOT A_IMAGES)
    set(A_IMAGES ${SOV_UNIT_IMAGES})
  endif()
  set(outputs)
  foreach(m IN LISTS A_MANIFESTS)
    get_filename_component(stem ${m} NAME_WE)
    list(APPEND outputs ${A_OUTPUT_DIR}/${stem}_globals.cpp)
  endforeach()
  set(index_arg --index)
  if(A_NO_INDEX)
    set(index_arg)
  else()
    list(APPEND outputs ${A_OUTPUT_DIR}/units_index.cpp)
  endif()
  set(type_args)
  foreach(t IN LISTS A_TYPES)
    list(APPEND type_args --types ${t})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND sov_unitgen --out ${A_OUTPUT_DIR} --images ${A_IMAGES} ${type_args} ${index_arg} ${A_MANIFESTS}
    DEPENDS sov_unitgen ${A_MANIFESTS} ${A_TYPES} ${A_IMAGES}
    COMMENT "Generating program-image tables in ${A_OUTPUT_DIR}"
    VERBATIM)
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# The images of each edition: the table of images and one manifest per image. The Japanese disc's
# table gives its images' load addresses, sizes and counts and how their rows differ from the
# manifests, which both editions share.
set(SOV_UNIT_IMAGES_us ${SOV_UNIT_IMAGES})
set(SOV_UNIT_MANIFESTS_us ${PROJECT_SOURCE_DIR}/data/units/slus.manifest)
list(APPEND SOV_UNIT_MANIFESTS_us ${PROJECT_SOURCE_DIR}/data/units/field.manifest ${PROJECT_SOURCE_DIR}/data/units/title.manifest ${PROJECT_SOURCE_DIR}/data/units/gname.manifest ${PROJECT_SOURCE_DIR}/data/units/menu.manifest ${PROJECT_SOURCE_DIR}/data/units/shop.manifest ${PROJECT_SOURCE_DIR}/data/units/zukan.manifest ${PROJECT_SOURCE_DIR}/data/units/golem.manifest ${PROJECT_SOURCE_DIR}/data/units/gover.manifest ${PROJECT_SOURCE_DIR}/data/units/carda.manifest ${PROJECT_SOURCE_DIR}/data/units/gosub.manifest ${PROJECT_SOURCE_DIR}/data/units/wsel.manifest ${PROJECT_SOURCE_DIR}/data/units/cload.manifest ${PROJECT_SOURCE_DIR}/data/units/niki.manifest ${PROJECT_SOURCE_DIR}/data/units/addhero.manifest)
list(APPEND SOV_UNIT_MANIFESTS_us ${PROJECT_SOURCE_DIR}/data/units/wmap.manifest)
set(SOV_UNIT_IMAGES_jp ${PROJECT_SOURCE_DIR}/data/units/images-jp.def)
set(SOV_UNIT_MANIFESTS_jp ${SOV_UNIT_MANIFESTS_us})
