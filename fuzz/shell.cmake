# Client addresses that the room's web pages hand to the client. The parser is Qt-free, so the
# target takes its one source without the shell's library.
fp_add_fuzz(client_url SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/client_url.cpp ${PROJECT_SOURCE_DIR}/shell/web/client_url.cpp)
# The table description of a table message or a replay's first frames, the cashier's balance
# readers, token reply and buy-in rules, and the settings values with the server addresses. All Qt-free, so
# each target takes its sources without the shell's library.
set(fp_table_description_sources ${PROJECT_SOURCE_DIR}/shared/table_settings.cpp)
fp_add_fuzz(table_description SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_description.cpp
            ${fp_table_description_sources} ${PROJECT_SOURCE_DIR}/shell/table_factory_rules.cpp
            COVER protocol/replay_file.cpp ${fp_cover_message}
            LIBS fp_lobby_core)
fp_add_fuzz(cashier_replies SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cashier_replies.cpp ${fp_table_description_sources}
            ${PROJECT_SOURCE_DIR}/shell/cashier/buy_in_rules.cpp ${PROJECT_SOURCE_DIR}/shell/cashier/cashier_balance.cpp
            ${PROJECT_SOURCE_DIR}/shell/cashier/currency_names.cpp
            ${PROJECT_SOURCE_DIR}/shell/cashier/cashier_token_reply.cpp
            COVER ${fp_cover_message}
            LIBS fp_lobby_core)
fp_add_fuzz(shell_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_settings.cpp
            ${PROJECT_SOURCE_DIR}/shell/settings.cpp ${PROJECT_SOURCE_DIR}/shell/settings_table.cpp
            ${PROJECT_SOURCE_DIR}/shell/brand_texts.cpp ${PROJECT_SOURCE_DIR}/shell/system_resources.cpp
            ${PROJECT_SOURCE_DIR}/shell/server_addresses.cpp
            COVER platform/sys/config_store.cpp platform/sys/config_format.cpp
            LIBS fp_framework fp_sys)
# The client's command line.
fp_add_fuzz(client_command_line SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/client_command_line.cpp
            ${PROJECT_SOURCE_DIR}/shell/client_command_line.cpp)
