# The player's notes and statistics files, which a crash, a full disk or an old build may have left damaged.
if(TARGET fp_community_core)
  fp_add_fuzz(notes_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/notes_file.cpp LIBS fp_community_core)
  fp_add_fuzz(stats_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stats_file.cpp LIBS fp_community_core)
endif()
# Buddy statuses from the game server.
if(TARGET fp_community_core)
  fp_add_fuzz(buddy_status SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/buddy_status.cpp LIBS fp_community_core)
endif()
# Every typed line and every received lobby line passes the chat filter.
if(TARGET fp_community_core)
  fp_add_fuzz(chat_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chat_filter.cpp LIBS fp_community_core)
endif()
# The profile, the manager chat and the ignore list.
if(TARGET fp_community_core)
  fp_add_fuzz(community_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/community_messages.cpp LIBS fp_community_core)
endif()
