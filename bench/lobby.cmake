fp_add_bench(lobby_merge SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_merge_bench.cpp LIBS fp_lobby_core ZLIB::ZLIB)
