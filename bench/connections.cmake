# CPU time of both connection threads over an idle, connected link, beside a loop that reads
# with a 10 ms time-out and sleeps 1 ms per pass. A plain program: run it, it prints the ratio.
fp_add_bench(protocol_idle SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/protocol_idle.cpp LIBS fp_server)
