# The saves flow: save folder choice, opening it and memory-card import, over the window's
# interfaces in saves_host.h.
add_library(sov_launcher_saves_flow STATIC ${CMAKE_CURRENT_LIST_DIR}/saves_flow.cpp)
target_include_directories(sov_launcher_saves_flow PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_options(sov_launcher_saves_flow PRIVATE ${SOV_WARNINGS})
target_link_libraries(sov_launcher_saves_flow PUBLIC sov_launcher_card_import sov_launcher_bugreport sov_launcher_app)
