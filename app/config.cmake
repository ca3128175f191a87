# The configuration file (Qt-free): settings, pet record and mind tables on disk.
add_library(mk_config STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CfgFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CfgFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CfgStorage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CfgHeadlessHost.cpp)
target_link_libraries(mk_config PUBLIC mk_store mk_pet mk_behaviour mk_base)
target_include_directories(mk_config PUBLIC ${PROJECT_SOURCE_DIR})
