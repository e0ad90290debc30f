# The upgrader's MD5 of a program tree against OpenSSL's digest of the same bytes read in one pass.
if(TARGET fp_upgrader)
  fp_add_bench(upgrader_md5 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/upgrader_md5_bench.cpp LIBS fp_upgrader)
endif()
