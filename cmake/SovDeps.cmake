# Libraries that Debian 12 does not package are built by scripts/deps.sh into a cache folder
# outside the clone, one folder per version; everything else comes from system packages.
set(SOV_DEPS_DIR "$ENV{SOV_DEPS_DIR}" CACHE PATH "Folder of the built dependencies")
if(NOT SOV_DEPS_DIR)
  set(SOV_DEPS_DIR "$ENV{HOME}/.cache/sov-deps" CACHE PATH "" FORCE)
endif()

file(GLOB _sov_sdl_dirs LIST_DIRECTORIES true "${SOV_DEPS_DIR}/sdl3-*")
list(SORT _sov_sdl_dirs COMPARE NATURAL ORDER DESCENDING)
list(PREPEND CMAKE_PREFIX_PATH ${_sov_sdl_dirs})
find_package(SDL3 3.2 REQUIRED CONFIG COMPONENTS SDL3-static)

find_package(Threads REQUIRED)

# Lua 5.4.7 with the mod sandbox's patches, built static by scripts/deps.sh into a folder named
# by the version and the digest of the patches in this tree, so a changed patch asks for a build.
set(SOV_LUA_VERSION 5.4.7)
file(GLOB _sov_lua_patches "${PROJECT_SOURCE_DIR}/scripts/patches/lua-${SOV_LUA_VERSION}/*.patch")
list(SORT _sov_lua_patches)
set(_sov_lua_patch_text "")
foreach(_patch IN LISTS _sov_lua_patches)
  file(READ "${_patch}" _text)
  string(APPEND _sov_lua_patch_text "${_text}")
endforeach()
string(SHA256 _sov_lua_digest "${_sov_lua_patch_text}")
string(SUBSTRING "${_sov_lua_digest}" 0 12 _sov_lua_digest)
set(SOV_LUA_DIR "${SOV_DEPS_DIR}/lua-${SOV_LUA_VERSION}-${_sov_lua_digest}")
if(NOT EXISTS "${SOV_LUA_DIR}/.done" OR NOT EXISTS "${SOV_LUA_DIR}/lib/liblua.a")
  message(FATAL_ERROR "Lua ${SOV_LUA_VERSION} with this tree's patches is not built (no ${SOV_LUA_DIR}): "
                      "run scripts/deps.sh")
endif()
file(STRINGS "${SOV_LUA_DIR}/include/lua.h" _sov_lua_release REGEX "^#define LUA_VERSION_(MAJOR|MINOR|RELEASE)[ \t]")
string(REGEX REPLACE "[^0-9;]" "" _sov_lua_release "${_sov_lua_release}")
string(REPLACE ";" "." _sov_lua_release "${_sov_lua_release}")
if(NOT _sov_lua_release STREQUAL SOV_LUA_VERSION)
  message(FATAL_ERROR "${SOV_LUA_DIR} does not hold Lua ${SOV_LUA_VERSION}: run scripts/deps.sh")
endif()
add_library(Lua::Lua STATIC IMPORTED)
set_target_properties(Lua::Lua PROPERTIES
  IMPORTED_LOCATION "${SOV_LUA_DIR}/lib/liblua.a"
  INTERFACE_INCLUDE_DIRECTORIES "${SOV_LUA_DIR}/include"
  INTERFACE_LINK_LIBRARIES m)

# Dear ImGui with its SDL 3 platform backend and SDL GPU renderer backend, built as its own target.
file(GLOB _sov_imgui_dirs LIST_DIRECTORIES true "${SOV_DEPS_DIR}/imgui-1.92*")
list(SORT _sov_imgui_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET _sov_imgui_dirs 0 SOV_IMGUI_DIR)
if(NOT EXISTS "${SOV_IMGUI_DIR}/imgui.h")
  message(FATAL_ERROR "Dear ImGui 1.92 not found under ${SOV_DEPS_DIR}: run scripts/deps.sh")
endif()
add_library(imgui STATIC
  ${SOV_IMGUI_DIR}/imgui.cpp ${SOV_IMGUI_DIR}/imgui_draw.cpp ${SOV_IMGUI_DIR}/imgui_tables.cpp
  ${SOV_IMGUI_DIR}/imgui_widgets.cpp
  ${SOV_IMGUI_DIR}/backends/imgui_impl_sdl3.cpp ${SOV_IMGUI_DIR}/backends/imgui_impl_sdlgpu3.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${SOV_IMGUI_DIR} ${SOV_IMGUI_DIR}/backends)
target_link_libraries(imgui PUBLIC SDL3::SDL3-static)
target_compile_options(imgui PRIVATE -w)

if(SOV_BUILD_LAUNCHER)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network)
endif()
if(SOV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  if(SOV_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
  endif()
endif()
