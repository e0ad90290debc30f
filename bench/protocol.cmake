fp_add_bench(protocol SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/protocol_bench.cpp LIBS fp_protocol ZLIB::ZLIB)
