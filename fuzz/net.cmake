# Readers of what HTTP and FTP servers send.
fp_add_fuzz(http_response SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/http_response.cpp
            COVER framework/http_client.cpp framework/http_headers.cpp framework/line_reader.cpp
            LIBS fp_framework)
fp_add_fuzz(ftp_reply SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ftp_reply.cpp
            COVER framework/ftp_reply.cpp framework/line_reader.cpp
            LIBS fp_framework)
