# The lobby's merges of list replies and its list filter terms.
if(TARGET fp_lobby_core)
  fp_add_fuzz(lobby_merge SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_merge.cpp LIBS fp_lobby_core)
  fp_add_fuzz(list_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/list_filter.cpp LIBS fp_lobby_core)
endif()
