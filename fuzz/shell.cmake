# Client addresses that the room's web pages hand to the client. The parser is Qt-free, so the
# target takes its one source without the shell's library.
fp_add_fuzz(client_url SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/client_url.cpp ${PROJECT_SOURCE_DIR}/shell/web/client_url.cpp)
