# Readers of outside bytes in the framework.
fp_add_fuzz(dict_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dict_text.cpp
            COVER framework/dict.cpp framework/dict_stream.cpp framework/line_reader.cpp
            LIBS fp_framework)
fp_add_fuzz(dict_binary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dict_binary.cpp
            COVER framework/dict.cpp framework/dict_stream.cpp
            LIBS fp_framework)
fp_add_fuzz(line_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/line_reader.cpp
            COVER framework/line_reader.cpp
            LIBS fp_framework)
