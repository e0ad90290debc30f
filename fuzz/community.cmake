# The player's notes and statistics files, which a crash, a full disk or an old build may have left damaged.
if(TARGET fp_community_core)
  fp_add_fuzz(notes_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/notes_file.cpp
              COVER community/core/note_file.cpp community/core/note_lookup.cpp
              shared/note_record.cpp
              LIBS fp_community_core)
  fp_add_fuzz(stats_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stats_file.cpp
              COVER community/core/stats_file.cpp shared/stats_record.cpp
              LIBS fp_community_core)
endif()
# Buddy statuses from the game server.
if(TARGET fp_community_core)
  fp_add_fuzz(buddy_status SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/buddy_status.cpp
              COVER community/core/buddy_book.cpp ${fp_cover_message}
              LIBS fp_community_core)
endif()
# Every typed line and every received lobby line passes the chat filter.
if(TARGET fp_community_core)
  fp_add_fuzz(chat_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chat_filter.cpp
              COVER community/core/string_filter.cpp
              LIBS fp_community_core)
endif()
# The profile, the manager chat and the ignore list.
if(TARGET fp_community_core)
  fp_add_fuzz(community_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/community_messages.cpp
              COVER community/core/ignore_list.cpp community/core/manager_chat_text.cpp
              community/core/profile_model.cpp lobby/core/profile_save_result.cpp ${fp_cover_message}
              LIBS fp_community_core)
endif()
