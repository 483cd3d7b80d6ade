# The install and verify flows over the window's interfaces in install_host.h.
add_library(sov_launcher_install_flow STATIC ${CMAKE_CURRENT_LIST_DIR}/install_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_background.cpp)
target_include_directories(sov_launcher_install_flow PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_options(sov_launcher_install_flow PRIVATE ${SOV_WARNINGS})
target_link_libraries(sov_launcher_install_flow PUBLIC sov_launcher_bugreport sov_launcher_app Qt6::Core)
