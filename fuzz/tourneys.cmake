# The tourney and waiting-list rules against whatever the servers' messages hold.
if(TARGET fp_lobby_tourney_core)
  fp_add_fuzz(tourney_info SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tourney_info.cpp
              COVER lobby/tourney/tourney_info_model.cpp ${fp_cover_message} LIBS fp_lobby_tourney_core)
  fp_add_fuzz(stt_players SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stt_players.cpp
              COVER lobby/tourney/stt_details.cpp ${fp_cover_message} LIBS fp_lobby_tourney_core)
  fp_add_fuzz(start_time SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/start_time.cpp
              COVER lobby/tourney/start_time.cpp LIBS fp_lobby_tourney_core)
endif()
if(TARGET fp_lobby_waiting_core)
  fp_add_fuzz(waiting_status SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/waiting_status.cpp
              COVER lobby/waiting/waiting_model.cpp ${fp_cover_message} LIBS fp_lobby_waiting_core)
  fp_add_fuzz(seat_offer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/seat_offer.cpp
              COVER lobby/waiting/seat_offer.cpp ${fp_cover_message} LIBS fp_lobby_waiting_core)
endif()
