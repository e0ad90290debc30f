# Readers of outside text in the drawing library. The tag parser has no Qt, so it builds
# here from its source even where the GUI is off.
fp_add_fuzz(tag_parser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tag_parser.cpp
                               ${PROJECT_SOURCE_DIR}/gfx/tag_parser.cpp)
