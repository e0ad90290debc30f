# A table's recorded messages through the models that take them.
if(TARGET fp_table_model)
  fp_add_fuzz(table_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_messages.cpp
              COVER fp_games_model fp_table_model protocol/message_lines.cpp ${fp_cover_message}
              LIBS fp_games_model fp_table_model fp_lobby_core)
endif()
# Amounts as chip stacks and the stud buttons' captions.
if(TARGET fp_games_model)
  fp_add_fuzz(table_captions SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_captions.cpp
              COVER games/stud/stud_captions.cpp table/model/chip_split.cpp
              LIBS fp_games_model)
endif()
