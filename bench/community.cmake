# A table's look-up of its seated players' notes.
fp_add_bench(community_notes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/community_notes_bench.cpp LIBS fp_community_core)
# The chat word filter, on every typed and every received lobby line.
fp_add_bench(community_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/community_filter_bench.cpp LIBS fp_community_core)
