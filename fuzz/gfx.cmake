# Readers of outside text in the drawing library. The tag parser has no Qt, so it builds
# here from its source even where the GUI is off.
fp_add_fuzz(tag_parser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tag_parser.cpp
                               ${PROJECT_SOURCE_DIR}/gfx/tag_parser.cpp)
# The skin's text colours; the harness stands in for the error box, so no GUI is needed.
fp_add_fuzz(skin_colors SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/skin_colors.cpp
            ${PROJECT_SOURCE_DIR}/gfx/skin_colors.cpp ${PROJECT_SOURCE_DIR}/gfx/ini_file.cpp LIBS fp_sys)
