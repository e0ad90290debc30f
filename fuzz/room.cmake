# The room's tables against whatever a seated person sends.
if(TARGET fp_room_engine)
  fp_add_fuzz(room_answers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/room_answers.cpp
              COVER fp_room_engine protocol/message_lines.cpp
              LIBS fp_room_engine)
endif()
