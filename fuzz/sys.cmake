fp_add_fuzz(config_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_store.cpp LIBS fp_sys)
