fp_add_fuzz(config_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_store.cpp
            COVER platform/sys/config_format.cpp platform/sys/config_store.cpp
            LIBS fp_sys)
# The line a later start of the client hands the running one.
fp_add_fuzz(hand_over_line SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hand_over_line.cpp
            COVER platform/sys/hand_over_line.cpp
            LIBS fp_sys)
