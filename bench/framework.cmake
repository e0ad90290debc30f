fp_add_bench(string_dict SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/string_dict_bench.cpp LIBS fp_framework)
fp_add_bench(stream_slots SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stream_slots_bench.cpp LIBS fp_framework)
