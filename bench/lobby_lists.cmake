# The GUI thread's share of a ring list update (swap, rewrite, sort with reselection, tree
# update) against copying and sorting the same rows in a vector; and a tourney sort.
if(TARGET fp_lobby_lists AND TARGET fp_lobby_tree)
  fp_add_bench(lobby_lists SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_lists_bench.cpp LIBS fp_lobby_lists fp_lobby_tree)
endif()
