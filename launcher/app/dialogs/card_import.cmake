# The card import dialog, on its own so the saves flow can use it without the other dialogs.
add_library(sov_launcher_card_import STATIC ${CMAKE_CURRENT_LIST_DIR}/card_import_dialog.cpp)
set_target_properties(sov_launcher_card_import PROPERTIES AUTOMOC ON)
target_include_directories(sov_launcher_card_import PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_options(sov_launcher_card_import PRIVATE ${SOV_WARNINGS})
target_link_libraries(sov_launcher_card_import PUBLIC sov_launcher_core Qt6::Core Qt6::Gui Qt6::Widgets
  $<TARGET_NAME_IF_EXISTS:sov_launcher_app>)
