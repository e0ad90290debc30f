# Decoders of the servers' bytes.
if(FP_BUILD_FUZZ)
  # The library under test needs coverage instrumentation too, or the fuzzer runs blind.
  target_compile_options(fp_protocol PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
fp_add_fuzz(message_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_text.cpp LIBS fp_protocol)
fp_add_fuzz(message_binary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_binary.cpp LIBS fp_protocol)
fp_add_fuzz(message_binary_body SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_binary_body.cpp LIBS fp_protocol)
fp_add_fuzz(frame_cutter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/frame_cutter.cpp LIBS fp_protocol)
fp_add_fuzz(replay_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/replay_file.cpp LIBS fp_protocol)
