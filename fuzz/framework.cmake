# Readers of outside bytes in the framework.
if(FP_BUILD_FUZZ)
  # The library under test needs coverage instrumentation too, or the fuzzer runs blind.
  target_compile_options(fp_framework PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
fp_add_fuzz(dict_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dict_text.cpp LIBS fp_framework)
fp_add_fuzz(dict_binary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dict_binary.cpp LIBS fp_framework)
fp_add_fuzz(line_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/line_reader.cpp LIBS fp_framework)
