# Small helpers so every folder declares its tests, benchmarks and fuzz targets the same way.

# fp_add_test(<name> SOURCES ... LIBS ... [GUI] [THREADED])
# One GoogleTest program; each test case becomes a CTest test (discovered when tests run,
# so the build never executes test binaries). THREADED labels its tests "threaded" for the
# ThreadSanitizer run and adds the program to the threaded_tests target.
function(fp_add_test name)
  cmake_parse_arguments(T "GUI;THREADED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Folders reach the tests as definitions: a list of variables doesn't survive test discovery.
  # Only the sources that name them get them, so the absolute paths keep no other object from
  # being shared between checkouts through the compiler cache.
  foreach(src IN LISTS T_SOURCES)
    get_filename_component(abs "${src}" ABSOLUTE)
    if(EXISTS "${abs}")
      file(STRINGS "${abs}" uses REGEX "FP_(SOURCE|BINARY)_DIR" LIMIT_COUNT 1)
      if(uses)
        set_property(SOURCE "${abs}" APPEND PROPERTY COMPILE_DEFINITIONS
                     FP_SOURCE_DIR="${PROJECT_SOURCE_DIR}" FP_BINARY_DIR="${PROJECT_BINARY_DIR}")
      endif()
    endif()
  endforeach()
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
  if(T_THREADED)
    list(APPEND props LABELS threaded)
    add_dependencies(threaded_tests ${name})
  endif()
  # A loaded machine starts a sanitised Qt program slowly: listing its tests may take a while.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_PREFIX "${name}." PROPERTIES ${props})
endfunction()

# fp_add_fuzz(<name> SOURCES ... LIBS ...)
# With FP_BUILD_FUZZ (clang): a libFuzzer program. With the tests: the same target linked to a
# small main that replays every seed under fuzz/corpus/<name>/, run as one CTest test.
function(fp_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(FP_BUILD_FUZZ)
    add_executable(fuzz_${name} ${F_SOURCES})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  elseif(FP_BUILD_TESTS)
    add_executable(replay_${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(replay_${name} PRIVATE ${F_LIBS})
    target_include_directories(replay_${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME fuzz_replay.${name}
             COMMAND replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
endfunction()

# fp_add_bench(<name> SOURCES ... LIBS ...)
function(fp_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# fp_add_library(<name> [RECURSE] [EXCLUDE <file.cpp> ...] LIBS ...)
# A folder's library from every .cpp in it (an interface library while it has none), so
# adding a file needs no edit here. EXCLUDE leaves out files that a smaller library of the
# folder builds.
function(fp_add_library name)
  cmake_parse_arguments(L "RECURSE" "" "LIBS;EXCLUDE" ${ARGN})
  if(L_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(x IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()
endfunction()

# fp_add_tests_in_folder(PREFIX <folder> LIBS ... [THREADED <unit> ...])
# One test program per <unit>_test.cpp of the calling folder, named <folder>_<unit>; shared
# fixtures (*.cpp without the suffix) are linked into each. The units named after THREADED
# run threads of their own and are labelled for the ThreadSanitizer run.
function(fp_add_tests_in_folder)
  cmake_parse_arguments(T "" "PREFIX" "LIBS;THREADED" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$")
  foreach(t IN LISTS tests)
    get_filename_component(unit ${t} NAME_WE)
    string(REGEX REPLACE "_test$" "" unit ${unit})
    set(threaded "")
    if(unit IN_LIST T_THREADED)
      set(threaded THREADED)
    endif()
    fp_add_test(${T_PREFIX}_${unit} SOURCES ${t} ${helpers} LIBS ${T_LIBS} ${threaded})
  endforeach()
endfunction()
