# A table waiting for the player, and a ring table with its news strip, against a window that
# redraws a table-sized canvas every 30 ms, in the same run. A plain program: it prints the ratios.
if(TARGET fp_shell)
  fp_add_bench(table_idle SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_idle.cpp LIBS fp_games fp_table fp_shell)
  target_compile_definitions(bench_table_idle PRIVATE FP_SKIN_DIR="${FP_SKIN_DIR}")
  add_dependencies(bench_table_idle fp_skin)
endif()

# The recorded hand at a table window against decoding its frames alone, in the same run.
if(TARGET fp_shell)
  fp_add_bench(table_hand SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table_hand_bench.cpp LIBS fp_games fp_table fp_shell)
  target_compile_definitions(
    bench_table_hand PRIVATE FP_SKIN_DIR="${FP_SKIN_DIR}"
                             FP_HAND_FILE="${PROJECT_SOURCE_DIR}/tests/table/data/holdem_hand.txt"
                             FP_STUD_HAND_FILE="${PROJECT_SOURCE_DIR}/server/room/hands/THL.txt")
  add_dependencies(bench_table_hand fp_skin)
endif()
