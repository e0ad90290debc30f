# The hand-history page, which a crash, an old build or a hand edit may have left in any shape.
if(TARGET fp_community_core)
  fp_add_fuzz(hand_history_page SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hand_history_page.cpp
              COVER shared/html_logger.cpp shared/history_page_parser.cpp
              shared/history_page_writer.cpp
              LIBS fp_community_core)
endif()
