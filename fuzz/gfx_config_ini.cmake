# The skin's profile-file reader; plain C++, so it builds from its source without the GUI.
fp_add_fuzz(config_ini SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_ini.cpp
                               ${PROJECT_SOURCE_DIR}/gfx/ini_file.cpp LIBS fp_sys)
