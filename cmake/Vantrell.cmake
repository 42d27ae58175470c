# Helpers shared by every folder of the tree.

# vantrell_add_library(<target> SOURCES <files...> [LIBS <libs...>] [PCH <headers...>])
# One static library per subsystem; headers are included as "vantrell/<subsystem>/<File>.h".
# Built as a unity build (VANTRELL_UNITY): its .cpp files are compiled in batches, so two .cpp
# files of one library must never define file-local helpers (anonymous namespace, static) of the
# same name. PCH: the Qt headers most of its files include, precompiled once per library.
function(vantrell_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PCH" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VANTRELL_UNITY})
  if(A_PCH AND NOT VANTRELL_FUZZ)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
endfunction()

# vantrell_quick_compile(<target>): test code is compiled with little optimisation: without any in
# the sanitizer build (it halves the compile time of a test; the libraries under test keep -O1,
# which keeps the instrumented runs fast; the instrumentation stays), with -Og in Release (a sixth
# less than -O3; the libraries and programs under test keep -O3, benchmarks too). Only what a test
# file compiles itself is affected: its own code and the inline and template code of the headers
# it includes.
function(vantrell_quick_compile name)
  if(VANTRELL_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -Og)
  endif()
endfunction()

# vantrell_test_moc(<target>): AUTOMOC of a test or benchmark program runs moc without the Qt and
# system include folders (cmake/moc-without-system-headers.sh.in), and so without the compiler's
# predefined macros, which only those headers test.
get_target_property(VANTRELL_MOC Qt5::moc IMPORTED_LOCATION)
configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-without-system-headers.sh.in
  ${PROJECT_BINARY_DIR}/moc-without-system-headers.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(vantrell_test_moc name)
  set_target_properties(${name} PROPERTIES AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc-without-system-headers.sh
    AUTOMOC_COMPILER_PREDEFINES OFF)
endfunction()

# vantrell_test_command(<variable> <target> <WINDOW>): the command that runs a test or benchmark
# program; with WINDOW true, on an X server of its own (tests/on-own-display.sh). Such a program
# links vantrell_ownworkingfolder (tests/CMakeLists.txt), once: it works in a fresh temporary
# folder of its own, because the programs keep their INI file and database relative to it.
function(vantrell_test_command variable target window)
  set(command)
  if(window)
    list(APPEND command ${PROJECT_SOURCE_DIR}/tests/on-own-display.sh)
  endif()
  list(APPEND command $<TARGET_FILE:${target}>)
  set(${variable} ${command} PARENT_SCOPE)
endfunction()

# vantrell_test_timeout(<test> <seconds>): the test's CTest time-out on a quiet machine. CTest
# multiplies it by VANTRELL_TIME_FACTOR, which the test command sets from the machine's load,
# when it runs the tests (cmake/ScaleTestTimeouts.cmake).
function(vantrell_test_timeout name seconds)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds})
  set_property(GLOBAL APPEND PROPERTY VANTRELL_TEST_TIMEOUTS "${name}=${seconds}")
endfunction()

# vantrell_long_test(<test>): a test that runs for a minute or more. CTest starts it among the
# first, beside the others, so that it does not run alone at the end and leave processors idle.
function(vantrell_long_test name)
  set_tests_properties(${name} PROPERTIES COST 1000)
endfunction()

# vantrell_add_test(<name> SOURCES <files...> [LIBS <libs...>] [TIMEOUT <s>] [TEST_DATA] [WINDOW]
#                   [DEFINITIONS <definitions...>] [DEPENDS <targets...>] [OWN_PROGRAM] [LONG])
# A Qt Test registered with CTest as <name>. DEFINITIONS: compile definitions the test needs
# (given to its program); DEPENDS: targets built before its program. TEST_DATA: the test reads files of the test-data
# step; it runs after that step, which it finds in VANTRELL_TEST_DATA. WINDOW: the test shows real
# windows, on an X server of its own. LONG: the test runs for a minute or more (vantrell_long_test).
# The tests of one folder are built into one program, compiled as one unit: most of what a test
# file costs to compile is the Qt and project headers it includes and the templates they
# instantiate, which one unit parses and instantiates once for the whole folder (so the file-local
# names of a folder's test files must differ); and the folder links and runs moc once. The
# program runs the test that its first argument names, alone in its
# process, as a program of its own did (tests/support/TestMain.h); a target named <name> builds
# it. OWN_PROGRAM: the test is a program of its
# own, the target <name>, for tests that place files beside their program or start it again.
# Every test program is compiled with the Qt modules of the precompiled test headers
# (vantrell_testpch, tests/CMakeLists.txt) and reuses them.
function(vantrell_add_test name)
  cmake_parse_arguments(A "TEST_DATA;WINDOW;OWN_PROGRAM;LONG" "TIMEOUT" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  if(A_OWN_PROGRAM)
    set(program ${name})
  else()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" program ${folder})
    string(TOLOWER ${program} program)
  endif()
  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE ${VANTRELL_TEST_QT} vantrell_testmain)
    target_precompile_headers(${program} REUSE_FROM vantrell_testpch)
    # The file of moc output that AUTOMOC adds holds nothing for a test, whose source includes its
    # own moc output: compiled with the precompiled headers, loading them took over a second.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${program}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    vantrell_quick_compile(${program})
    vantrell_test_moc(${program})
    target_link_libraries(${program} PRIVATE vantrell_ownworkingfolder)
  endif()
  target_sources(${program} PRIVATE ${A_SOURCES})
  target_link_libraries(${program} PRIVATE ${A_LIBS})
  target_compile_definitions(${program} PRIVATE ${A_DEFINITIONS})
  if(A_DEPENDS)
    add_dependencies(${program} ${A_DEPENDS})
  endif()
  if(NOT A_OWN_PROGRAM)
    add_custom_target(${name})
    add_dependencies(${name} ${program})
  endif()
  # The test's name in its program: its file's name in lower case, without the extension.
  list(FILTER A_SOURCES INCLUDE REGEX "\\.cpp$")
  list(GET A_SOURCES 0 file)
  get_filename_component(test ${file} NAME_WE)
  string(TOLOWER ${test} test)
  vantrell_test_command(command ${program} "${A_WINDOW}")
  add_test(NAME ${name} COMMAND ${command} ${test})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  vantrell_test_timeout(${name} ${A_TIMEOUT})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VANTRELL_SOURCE_DIR=${PROJECT_SOURCE_DIR};VANTRELL_BUILD_DIR=${PROJECT_BINARY_DIR};VANTRELL_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared;VANTRELL_TEST_DATA=${VANTRELL_TEST_DATA_DIR}")
  if(A_TEST_DATA)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED test_data)
  endif()
  if(A_LONG)
    vantrell_long_test(${name})
  endif()
endfunction()

# vantrell_add_bench(<target> SOURCES <files...> [LIBS <libs...>] [WINDOW] [LONG]): a benchmark that
# prints its figures. Every benchmark reads its sizes through Bench::size() (bench/support/BenchSupport.h);
# CTest runs it once in the quick mode (VANTRELL_BENCH_QUICK=1, small sizes) as the test
# "<target>_quick" with the label "bench", so that one which no longer builds or crashes fails.
# Its figures are printed, never checked. WINDOW and LONG: as for a test.
function(vantrell_add_bench name)
  cmake_parse_arguments(A "WINDOW;LONG" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vantrell_benchsupport ${A_LIBS})
  vantrell_test_moc(${name})
  if(VANTRELL_TESTS)
    target_link_libraries(${name} PRIVATE vantrell_ownworkingfolder)
    vantrell_test_command(command ${name} "${A_WINDOW}")
    add_test(NAME ${name}_quick COMMAND ${command})
    vantrell_test_timeout(${name}_quick 300)
    set_tests_properties(${name}_quick PROPERTIES LABELS bench
      ENVIRONMENT "VANTRELL_BENCH_QUICK=1;VANTRELL_TEST_DATA=${VANTRELL_TEST_DATA_DIR}")
    if(A_LONG)
      vantrell_long_test(${name}_quick)
    endif()
  endif()
endfunction()

# vantrell_add_translations(<program target> <program folder> <run folder>): the translation files
# of every subsystem folder of the program (<folder>/translations/<name>_<lang>.ts, kept up to date
# by scripts/update-translations.sh) combined by lrelease into one
# "<run folder>/translations/translation_<lang>.qm" per language, built with the program as
# <program target>_translations.
function(vantrell_add_translations target source_dir run_dir)
  find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
  set(qm_files)
  foreach(lang en ge fa)
    file(GLOB ts_files CONFIGURE_DEPENDS ${source_dir}/*/translations/*_${lang}.ts)
    set(qm ${run_dir}/translations/translation_${lang}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${run_dir}/translations
      COMMAND Qt5::lrelease -silent ${ts_files} -qm ${qm}
      DEPENDS ${ts_files}
      COMMENT "Combining the ${lang} translations"
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  add_custom_target(${target}_translations DEPENDS ${qm_files})
  add_dependencies(${target} ${target}_translations)
endfunction()
