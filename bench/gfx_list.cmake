# Sorting and rewriting a 5000-row lobby list in place against the same rows in a vector.
if(TARGET fp_gfx)
  fp_add_bench(gfx_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gfx_list_bench.cpp LIBS fp_gfx)
endif()
