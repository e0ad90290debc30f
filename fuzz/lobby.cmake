# The lobby's merges of list replies and its list filter terms.
if(TARGET fp_lobby_core)
  fp_add_fuzz(lobby_merge SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_merge.cpp
              COVER lobby/core/merge_ring.cpp lobby/core/merge_tourney.cpp lobby/core/merge_result.cpp
              lobby/core/list_row_reader.cpp lobby/core/ring_record.cpp lobby/core/tourney_row.cpp
              shared/game_names.cpp ${fp_cover_message}
              LIBS fp_lobby_core)
  fp_add_fuzz(list_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/list_filter.cpp
              COVER lobby/core/expression.cpp
              LIBS fp_lobby_core)
endif()
# The lobby's small message readers: chat, message of the day, registered tourneys, avatar,
# server clock, poll interval. The window's readers are Qt-free and build from their sources.
if(TARGET fp_lobby_core)
  fp_add_fuzz(lobby_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_messages.cpp
              ${PROJECT_SOURCE_DIR}/lobby/window/poll_state.cpp ${PROJECT_SOURCE_DIR}/lobby/window/avatar_index.cpp
              ${PROJECT_SOURCE_DIR}/lobby/background/server_clock.cpp
              COVER lobby/core/lobby_chat_rules.cpp lobby/core/registered.cpp ${fp_cover_message}
              LIBS fp_lobby_core)
endif()
