# The in-game menu's fonts, built into the program. The four Latin faces come from scripts/deps.sh
# (menu-fonts-* under SOV_DEPS_DIR); the CJK faces are subsets of Debian's Noto Sans CJK that keep
# only the characters of each language's menu texts, made at build time by pyftsubset.

file(GLOB _sov_menu_font_dirs LIST_DIRECTORIES true "${SOV_DEPS_DIR}/menu-fonts-*")
list(SORT _sov_menu_font_dirs COMPARE NATURAL ORDER DESCENDING)
list(LENGTH _sov_menu_font_dirs _sov_menu_font_dir_count)
if(_sov_menu_font_dir_count EQUAL 0)
  message(FATAL_ERROR "The menu fonts were not found under ${SOV_DEPS_DIR}: run scripts/deps.sh")
endif()
list(GET _sov_menu_font_dirs 0 SOV_MENU_LATIN_FONTS)
find_program(SOV_PYFTSUBSET pyftsubset REQUIRED)
set(SOV_NOTO_CJK_DIR /usr/share/fonts/opentype/noto CACHE PATH "Folder of Debian's Noto Sans CJK collections")
foreach(weight Regular Bold)
  if(NOT EXISTS ${SOV_NOTO_CJK_DIR}/NotoSansCJK-${weight}.ttc)
    message(FATAL_ERROR "NotoSansCJK-${weight}.ttc not found in ${SOV_NOTO_CJK_DIR}: run scripts/deps.sh")
  endif()
endforeach()

# sov_menu_fonts(OUT_SOURCE DIR): subsets the CJK fonts to DIR/<language>.txt and writes a source
# that embeds all twelve fonts as sov_font_<name> with sov_font_<name>_size.
function(sov_menu_fonts out_source dir)
  set(fonts
    atkinsonhyperlegible_regular ${SOV_MENU_LATIN_FONTS}/atkinsonhyperlegible-regular.ttf
    atkinsonhyperlegible_bold ${SOV_MENU_LATIN_FONTS}/atkinsonhyperlegible-bold.ttf
    alegreya_bold ${SOV_MENU_LATIN_FONTS}/alegreya-bold.ttf
    alegreya_mediumitalic ${SOV_MENU_LATIN_FONTS}/alegreya-mediumitalic.ttf)
  # Faces of the collections: 0 JP, 1 KR, 2 SC, 3 TC.
  set(cjk ja:jp:0 ko:kr:1 zh_CN:sc:2 zh_TW:tc:3)
  set(subsets)
  foreach(entry IN LISTS cjk)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 lang)
    list(GET parts 1 tag)
    list(GET parts 2 face)
    foreach(weight Regular Bold)
      string(TOLOWER ${weight} w)
      set(out ${dir}/notosanscjk${tag}_${w}.otf)
      add_custom_command(OUTPUT ${out}
        COMMAND ${SOV_PYFTSUBSET} ${SOV_NOTO_CJK_DIR}/NotoSansCJK-${weight}.ttc --font-number=${face}
                --text-file=${dir}/${lang}.txt --output-file=${out}
        DEPENDS ${dir}/${lang}.txt
        COMMENT "Subsetting Noto Sans CJK ${tag} ${weight} to the ${lang} menu texts")
      list(APPEND fonts notosanscjk${tag}_${w} ${out})
      list(APPEND subsets ${out})
    endforeach()
  endforeach()

  set(body "// generated, do not edit\n")
  set(paths)
  list(LENGTH fonts n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET fonts ${i} name)
    list(GET fonts ${j} path)
    list(APPEND paths ${path})
    string(APPEND body "__asm__(\".section .rodata\\n.balign 16\\n.global sov_font_${name}\\nsov_font_${name}:\\n"
      ".incbin \\\"${path}\\\"\\n.Lsov_font_${name}_end:\\n.balign 8\\n.global sov_font_${name}_size\\n"
      "sov_font_${name}_size:\\n.quad .Lsov_font_${name}_end - sov_font_${name}\\n.previous\");\n")
  endforeach()
  set(source ${dir}/menu_fonts_data.cpp)
  file(WRITE ${source}.in "${body}")
  configure_file(${source}.in ${source} COPYONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${paths}")
  set(${out_source} ${source} PARENT_SCOPE)
endfunction()
