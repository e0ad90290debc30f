# A table's recorded messages through the models that take them.
if(TARGET fp_table_model)
  fp_add_fuzz(table_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_messages.cpp LIBS fp_games_model fp_table_model fp_lobby_core)
endif()
