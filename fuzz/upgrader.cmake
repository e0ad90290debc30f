# The upgrade list reader. Its source stands alone, so the target builds without the GUI
# libraries that the rest of the upgrader needs.
fp_add_fuzz(upgrade_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/upgrade_list.cpp
            ${PROJECT_SOURCE_DIR}/upgrader/upgrade_list.cpp)
# The install of a downloaded file (gunzip, MD5 check, the swap) and the command line.
fp_add_fuzz(upgrader_install SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/upgrader_install.cpp
            ${PROJECT_SOURCE_DIR}/upgrader/file_install.cpp ${PROJECT_SOURCE_DIR}/upgrader/file_md5.cpp
            ${PROJECT_SOURCE_DIR}/upgrader/command_line.cpp LIBS fp_sys OpenSSL::Crypto ZLIB::ZLIB)
