# The room's hand evaluators against their plain reference.
fp_add_bench(hand_eval SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hand_eval_bench.cpp LIBS fp_room_eval)
