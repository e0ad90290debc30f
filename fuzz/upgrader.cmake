# The upgrade list reader. Its source stands alone, so the target builds without the GUI
# libraries that the rest of the upgrader needs.
fp_add_fuzz(upgrade_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/upgrade_list.cpp
            ${PROJECT_SOURCE_DIR}/upgrader/upgrade_list.cpp)
