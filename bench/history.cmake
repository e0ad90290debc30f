# The hand-history page: a hand added to a full log, and a full page read back.
if(TARGET fp_community_core)
  fp_add_bench(community_history SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/community_history_bench.cpp LIBS fp_community_core)
endif()
