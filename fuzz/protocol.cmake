# Decoders of the servers' bytes.
fp_add_fuzz(message_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_text.cpp
            COVER ${fp_cover_message}
            LIBS fp_protocol)
fp_add_fuzz(message_binary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_binary.cpp
            COVER ${fp_cover_message}
            LIBS fp_protocol)
fp_add_fuzz(message_binary_body SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_binary_body.cpp
            COVER ${fp_cover_message}
            LIBS fp_protocol)
fp_add_fuzz(frame_cutter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/frame_cutter.cpp
            COVER protocol/frame_cutter.cpp ${fp_cover_message}
            LIBS fp_protocol)
fp_add_fuzz(replay_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/replay_file.cpp
            COVER protocol/replay_file.cpp ${fp_cover_message}
            LIBS fp_protocol)
