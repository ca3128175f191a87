# Language packs: the per-language texts, title picture and phrase table, and the choice
# of the pack the program speaks (Qt-free, so that tools find packs as the program does).
add_library(mk_lang STATIC
  ${CMAKE_CURRENT_LIST_DIR}/LanguageChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguagePack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhraseTable.cpp)
target_link_libraries(mk_lang PUBLIC mk_base)
target_include_directories(mk_lang PUBLIC ${PROJECT_SOURCE_DIR})
