# One animated frame of a nine-seat table against one full-canvas copy, in the same run.
if(TARGET fp_gfx)
  fp_add_bench(canvas_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/canvas_frame_bench.cpp
                                    ${PROJECT_SOURCE_DIR}/tests/gfx/demo/table_scene.cpp
                            LIBS fp_gfx)
  target_include_directories(bench_canvas_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests/gfx/demo)
  target_compile_definitions(bench_canvas_frame PRIVATE FP_SKIN_DIR="${FP_SKIN_DIR}")
  add_dependencies(bench_canvas_frame fp_skin)
endif()

# One step of a scrolling strip by the way it reaches the screen (widget repaint, scroll, a
# window of its own) against an empty timer at the same pace, in the same run.
if(TARGET fp_ui)
  fp_add_bench(strip_paths SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/strip_paths.cpp LIBS fp_ui)
endif()
