# The start-up pieces (Qt, through platform/) and the program itself.
find_package(Qt6 REQUIRED COMPONENTS Network)

add_library(mk_startup STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorBinding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OldDataMigration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtCfgHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupStrings.cpp)
target_include_directories(mk_startup PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(mk_startup PUBLIC MKPlatform mk_config mk_lang Qt6::Widgets Qt6::Network)

add_executable(mosskit ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(mosskit PRIVATE mk_ui_main mk_startup)
# The editor library and the language packs are loaded at run time, not linked: build
# them whenever the program is built.
add_dependencies(mosskit MKEdit mk_language_packs)
