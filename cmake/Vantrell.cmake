# Helpers shared by every folder of the tree.

# vantrell_add_library(<target> SOURCES <files...> [LIBS <libs...>] [PCH <headers...>])
# One static library per subsystem; headers are included as "vantrell/<subsystem>/<File>.h".
function(vantrell_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PCH" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  if(A_PCH AND NOT VANTRELL_FUZZ)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
endfunction()

# vantrell_add_test(<target> SOURCES <files...> [LIBS <libs...>] [TIMEOUT <s>] [TEST_DATA])
# A Qt Test executable registered with CTest. Each run starts in a fresh temporary working
# directory, because the program keeps its INI file and database relative to it. TEST_DATA: the
# test reads files of the test-data step; it runs after that step, which it finds in
# VANTRELL_TEST_DATA.
function(vantrell_add_test name)
  cmake_parse_arguments(A "TEST_DATA" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${A_LIBS})
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/run-in-tempdir.sh $<TARGET_FILE:${name}>)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "VANTRELL_SOURCE_DIR=${PROJECT_SOURCE_DIR};VANTRELL_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared;VANTRELL_TEST_DATA=${VANTRELL_TEST_DATA_DIR}")
  if(A_TEST_DATA)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED test_data)
  endif()
endfunction()

# vantrell_add_bench(<target> SOURCES <files...> [LIBS <libs...>]): built, never run by ctest.
function(vantrell_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()
