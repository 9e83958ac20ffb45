# lld links the Debug binaries of the tree about five times faster than the BFD linker, and a
# header touch relinks most of them.
option(QUORVANE_LLD "link with lld where the compiler can" ON)
if(QUORVANE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUORVANE_HAS_LLD)
  if(QUORVANE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The test programs link the tree statically, so a Debug build was mostly debug information copied into
# each of them (several checkouts built side by side filled a machine's disk): it stays beside each object
# (split DWARF), and what the programs keep of it is compressed.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
endif()
# Thin archives name their objects instead of copying them: the libraries cost no second copy of the tree.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
  set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib QUORVANE_HAS_COMPRESSED_DEBUG)
if(QUORVANE_HAS_COMPRESSED_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Designated initialisers leave the other members at their defaults on purpose.
set(QUORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# Fences. A target's public include directory is a folder of the build tree that holds links to its
# own headers only, at their place in the tree: "core/data/Filtro.h" still reads the same, but it
# resolves only for code that links quorvane_core_data. Nothing puts the repository root on an
# include path, so an include that points the wrong way fails to compile.
set(QUORVANE_FENCES ${CMAKE_BINARY_DIR}/include)

# Links to the headers (*.h) of the given folders under fence folder ${fence}. A new header makes the
# build configure again, so the links follow the tree.
function(quorvane_fence_headers fence)
  foreach(dir IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
    foreach(header IN LISTS headers)
      get_filename_component(leaf ${header} NAME)
      file(MAKE_DIRECTORY ${fence}/${rel})
      # Where links cannot be made (Windows without the privilege) a copy stands in; it follows
      # the header at the next configuration.
      file(CREATE_LINK ${header} ${fence}/${rel}/${leaf} SYMBOLIC COPY_ON_ERROR)
    endforeach()
  endforeach()
endfunction()

# The folders that hold a target's sources: its own headers live beside them.
function(quorvane_source_folders out)
  set(dirs)
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(dir ${abs} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Floors. cmake/floors.txt names the floors of the house, lowest first, what each may use, the
# folder each room stands on and the known upward arrows; scripts/check-floors holds the include lines
# to the same table. A library takes the floor of the longest room that holds its folder; a target
# may set another with LAYER.
set(QUORVANE_FLOORS_TABLE ${PROJECT_SOURCE_DIR}/cmake/floors.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVANE_FLOORS_TABLE})
file(STRINGS ${QUORVANE_FLOORS_TABLE} quorvane_floor_lines REGEX "^(floor|room|upward) ")
set(QUORVANE_FLOORS)
set(QUORVANE_ROOMS)
set(QUORVANE_UPWARD)
foreach(line IN LISTS quorvane_floor_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(FILTER words EXCLUDE REGEX "^$")
  list(POP_FRONT words kind name)
  if(kind STREQUAL "floor")
    list(POP_FRONT words colon)
    list(APPEND QUORVANE_FLOORS ${name})
    set(QUORVANE_LAYER_${name} ${name} ${words})
  elseif(kind STREQUAL "room")
    list(APPEND QUORVANE_ROOMS "${name}=${words}")
  else()
    list(JOIN words ">" arrow)
    list(APPEND QUORVANE_UPWARD "${name}=${arrow}")
  endif()
endforeach()

function(quorvane_layer_of_folder out folder)
  set(best "")
  set(best_length -1)
  foreach(room IN LISTS QUORVANE_ROOMS)
    string(REGEX MATCH "^([^=]+)=(.+)$" matched "${room}")
    set(path ${CMAKE_MATCH_1})
    set(floor ${CMAKE_MATCH_2})
    string(LENGTH "${path}" length)
    if((folder STREQUAL path OR folder MATCHES "^${path}/") AND length GREATER best_length)
      set(best ${floor})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The name of the known upward arrow that lets ${lib} link ${dep}, or nothing.
function(quorvane_known_upward out lib dep)
  set(${out} "" PARENT_SCOPE)
  foreach(arrow IN LISTS QUORVANE_UPWARD)
    if(arrow MATCHES "^([^=]+)=${lib}>${dep}$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Run once the whole tree is configured: every link of a module must point to its own layer or
# one below it. A link that points up is a design question, so configuration stops.
function(quorvane_check_layers)
  get_property(libraries GLOBAL PROPERTY QUORVANE_LIBRARIES)
  set(faults)
  set(used_upward)
  foreach(lib IN LISTS libraries)
    get_target_property(layer ${lib} QUORVANE_LAYER)
    get_target_property(links ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS links)
      if(dep IN_LIST libraries)
        get_target_property(dep_layer ${dep} QUORVANE_LAYER)
        if(NOT dep_layer IN_LIST QUORVANE_LAYER_${layer})
          quorvane_known_upward(known ${lib} ${dep})
          if(known)
            list(APPEND used_upward ${known})
          else()
            list(APPEND faults "  ${lib} (${layer}) links ${dep} (${dep_layer})")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
  # A known upward link between two targets of this configuration that no longer links is resolved:
  # its line goes from the table.
  foreach(arrow IN LISTS QUORVANE_UPWARD)
    if(arrow MATCHES "^([^=]+)=([^>/]+)>([^>/]+)$" AND CMAKE_MATCH_2 IN_LIST libraries
       AND CMAKE_MATCH_3 IN_LIST libraries AND NOT CMAKE_MATCH_1 IN_LIST used_upward)
      list(APPEND faults "  the upward arrow ${CMAKE_MATCH_1} (${CMAKE_MATCH_2} -> ${CMAKE_MATCH_3}) is no longer linked: remove it")
    endif()
  endforeach()
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Links that point up the floors of cmake/floors.txt:\n${text}")
  endif()
  # A target that names what it MAY_LINK is held to that, through every library it pulls in.
  foreach(lib IN LISTS libraries)
    get_target_property(allowed ${lib} QUORVANE_MAY_LINK)
    if(NOT allowed)
      continue()
    endif()
    set(seen)
    get_target_property(pending ${lib} LINK_LIBRARIES)
    while(pending)
      list(POP_FRONT pending dep)
      if(NOT dep IN_LIST libraries OR dep IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dep})
      set(ok FALSE)
      foreach(pattern IN LISTS allowed)
        if(dep MATCHES "^${pattern}$")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND faults "  ${lib} pulls in ${dep}")
      endif()
      get_target_property(more ${dep} LINK_LIBRARIES)
      if(more)
        list(APPEND pending ${more})
      endif()
    endwhile()
  endforeach()
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Links beyond what a target may link:\n${text}")
  endif()
  # A target marked NO_WIDGETS (a document's model, the test program that builds it off screen) has
  # no widget library anywhere in what it links, directly or through others.
  get_property(bare GLOBAL PROPERTY QUORVANE_NO_WIDGETS)
  foreach(target IN LISTS bare)
    quorvane_widgets_path(path ${target})
    if(path)
      list(JOIN path " -> " text)
      list(APPEND faults "  ${text}")
    endif()
  endforeach()
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Targets marked NO_WIDGETS that link a widget library:\n${text}")
  endif()
endfunction()

# The chain of links from ${target} to Qt6::Widgets, or nothing when it links none.
function(quorvane_widgets_path out target)
  set(${out} "" PARENT_SCOPE)
  set(seen ${target})
  set(pending ${target})
  set(from_${target} "")
  while(pending)
    list(POP_FRONT pending node)
    set(links)
    if(TARGET ${node})
      get_target_property(imported ${node} IMPORTED)
      get_target_property(type ${node} TYPE)
      if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${node} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${node} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND links ${interface})
      endif()
    endif()
    foreach(dep IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" dep "${dep}")
      if(NOT dep OR dep MATCHES "^\\$<" OR dep IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dep})
      set(from_${dep} ${node})
      if(dep STREQUAL "Qt6::Widgets" OR dep STREQUAL "Qt::Widgets")
        set(path ${dep})
        set(step ${node})
        while(step)
          list(PREPEND path ${step})
          set(step ${from_${step}})
        endwhile()
        set(${out} ${path} PARENT_SCOPE)
        return()
      endif()
      list(APPEND pending ${dep})
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quorvane_check_layers)

# quorvane_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [QT] [NO_WIDGETS] [LAYER layer]
#                  [MAY_LINK pattern ...])
# One library target per module folder. Its own headers are reached as "core/base/API.h",
# "engines/core/DFeUtil.h" and the like, through its fence. MAY_LINK narrows its layer: every library it
# pulls in, directly or not, must match one of the target-name patterns. NO_WIDGETS: configuration
# stops when Qt6::Widgets is anywhere in what it links.
function(quorvane_library name)
  cmake_parse_arguments(ARG "QT;NO_WIDGETS" "LAYER" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;MAY_LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_NO_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY QUORVANE_NO_WIDGETS ${name})
  endif()
  if(ARG_MAY_LINK)
    set_target_properties(${name} PROPERTIES QUORVANE_MAY_LINK "${ARG_MAY_LINK}")
  endif()
  quorvane_pch_candidate(${name})
  set(fence ${QUORVANE_FENCES}/${name})
  file(REMOVE_RECURSE ${fence})
  quorvane_source_folders(folders ${ARG_SOURCES})
  quorvane_fence_headers(${fence} ${folders})
  target_include_directories(${name} PUBLIC ${fence})
  if(NOT ARG_LAYER)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    quorvane_layer_of_folder(ARG_LAYER "${folder}")
  endif()
  if(NOT DEFINED QUORVANE_LAYER_${ARG_LAYER})
    message(FATAL_ERROR "${name}: unknown layer '${ARG_LAYER}'")
  endif()
  set_target_properties(${name} PROPERTIES QUORVANE_LAYER ${ARG_LAYER})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_LIBRARIES ${name})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# The development key of the updates (its private half, made by scripts/setup outside the
# repository): a build configured with it takes, beside the maker's key, the packages and version
# files scripts/assina-atualizacao signs with it, and its tests sign with it. Empty (a release, any
# build configured without the switch): only the maker's key.
set(QUORVANE_CHAVE_DESENVOLVIMENTO "" CACHE FILEPATH
    "private key (PEM) of the development updates; empty: the build takes only the maker's key")
# Only a development build (Debug, as scripts/build makes by default) takes it: a Release build, or
# one of any other type (how a build is made to ship), embeds the maker's key alone, whoever
# configured it with the switch.
if(QUORVANE_CHAVE_DESENVOLVIMENTO AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  message(WARNING "QUORVANE_CHAVE_DESENVOLVIMENTO left out: a ${CMAKE_BUILD_TYPE} build takes only the maker's key")
  set(QUORVANE_CHAVE_DESENVOLVIMENTO "")
endif()

# Test helpers (the headers beside test sources, tests/support) share one fence that only test
# executables see; what they include of the modules still needs the module's own link.
set(QUORVANE_TEST_FENCE ${QUORVANE_FENCES}/tests)
file(REMOVE_RECURSE ${QUORVANE_TEST_FENCE})

# quorvane_tests(name SOURCES ... LIBS ... [QT | NO_WIDGETS] [DB] [SCREENS WxH ...])
# QT: the test main starts a QApplication (offscreen unless told otherwise).
# NO_WIDGETS: the program links no widget library, directly or through others (checked at configuration).
# DB: the tests need the throw-away PostgreSQL and the local application server that the
#     "db" CTest fixture starts and stops.
# SCREENS: each test runs once per screen size, on an offscreen screen of that size (suffix ".WxH").
# Each test case ends after QUORVANE_TEST_TIMEOUT seconds: a case that waits forever (a lock, a server that
# never answers) fails alone instead of holding the suite's run to its end.
set(QUORVANE_TEST_TIMEOUT 600 CACHE STRING "seconds one test case of quorvane_tests may run")
function(quorvane_tests name)
  cmake_parse_arguments(ARG "QT;DB;NO_WIDGETS;SERIAL;MANUAL" "LOCK" "SOURCES;LIBS;SCREENS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # LOCK names a resource the program's tests write that other programs' tests read (company 1 of the
  # shared test database): ctest never runs two programs holding the same lock at once.
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  # SERIAL: the program's tests change, for a while, what every session of the shared test database
  # reads (the logged company's own record and its settings, put back after): no test runs beside them.
  if(ARG_SERIAL)
    list(APPEND lock RUN_SERIAL TRUE)
  endif()
  if(ARG_NO_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY QUORVANE_NO_WIDGETS ${name})
  endif()
  quorvane_pch_candidate(${name})
  quorvane_source_folders(folders ${ARG_SOURCES})
  quorvane_fence_headers(${QUORVANE_TEST_FENCE} ${folders})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvane_test_support quorvane_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvane_test_support quorvane_test_main)
  endif()
  # MANUAL: the program is built and its caller registers its tests (run on a screen of their own).
  if(ARG_MANUAL)
    return()
  endif()
  if(ARG_SCREENS)
    set(fixture FIXTURES_REQUIRED xml_do_build)
    if(ARG_DB)
      set(fixture FIXTURES_REQUIRED db)
    endif()
    foreach(screen IN LISTS ARG_SCREENS)
      string(REPLACE "x" ";" wh ${screen})
      list(GET wh 0 w)
      list(GET wh 1 h)
      set(config ${CMAKE_CURRENT_BINARY_DIR}/${name}-${screen}.json)
      file(WRITE ${config} "{\"screens\": [{\"name\": \"${screen}\", \"x\": 0, \"y\": 0, \"width\": ${w}, \"height\": ${h}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_SUFFIX .${screen}
        PROPERTIES ${fixture} ${lock} TIMEOUT ${QUORVANE_TEST_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${config}")
    endforeach()
  elseif(ARG_DB)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES FIXTURES_REQUIRED db ${lock} TIMEOUT ${QUORVANE_TEST_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES FIXTURES_REQUIRED xml_do_build TIMEOUT ${QUORVANE_TEST_TIMEOUT})
  endif()
endfunction()

# quorvane_benchmark(name [SEMEIA [SEMEIA_COM group]] [SOZINHO] SOURCES ... LIBS ...): built beside the tests, run by
# hand. The target quorvane_benchmarks builds every benchmark alone, without the tests (scripts/bench).
# SOZINHO: the program measures the whole machine (every core busy, thousands of connections at once
# against a bound taken on the same cores), so scripts/bench runs it with no other program beside it
# (a file <name>.sozinho beside it says so); the others run a few at once.
# SEMEIA: the program seeds its shapes when run with QV_BENCH_SEMEIA=1 and measures nothing then;
# scripts/bench runs it so once into the run's template (a file <name>.semeia beside it says so, and
# names its group). SEMEIA_COM: the seeds of one group write the same tables and run one after
# another (at once, each company's rows come interleaved with the others' on the tables' pages, and
# every later read of one company's month reads the others' pages with it); without it, a program's
# group is its folder.
if(NOT TARGET quorvane_benchmarks)
  add_custom_target(quorvane_benchmarks)
endif()
# A checkout that runs no benchmark may leave them out of the default build (they are a seventh of its disk).
option(QUORVANE_BENCHMARKS_IN_ALL "build the benchmarks with the default target" ON)
# Every benchmark program the tree declares, one path a line, in the build's benchmarks.txt, written
# anew at each configuration: scripts/bench runs each one of them, and a program it cannot run (not
# built, listing no case) fails the run by its name, so none is left out in silence.
function(quorvane_write_benchmark_list)
  get_property(programs GLOBAL PROPERTY QUORVANE_BENCHMARK_PROGRAMS)
  set(content "")
  foreach(p IN LISTS programs)
    string(APPEND content "$<TARGET_FILE:${p}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/benchmarks.txt CONTENT "${content}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quorvane_write_benchmark_list)
function(quorvane_benchmark name)
  cmake_parse_arguments(ARG "SEMEIA;SOZINHO" "SEMEIA_COM" "SOURCES;LIBS" ${ARGN})
  if(ARG_SEMEIA)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.semeia "${ARG_SEMEIA_COM}")
  else()
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}.semeia)
  endif()
  if(ARG_SOZINHO)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.sozinho "")
  else()
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}.sozinho)
  endif()
  if(QUORVANE_BENCHMARKS_IN_ALL)
    add_executable(${name} ${ARG_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  endif()
  add_dependencies(quorvane_benchmarks ${name})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_BENCHMARK_PROGRAMS ${name})
  quorvane_pch_candidate(${name})
  quorvane_source_folders(folders ${ARG_SOURCES})
  quorvane_fence_headers(${QUORVANE_TEST_FENCE} ${folders})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  # Its main ends in qvbench::Executa (tests/support/BenchPrograma.h): the run, the small mode and the
  # clean-up after a failure are every program's alike.
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvane_test_support quorvane_bench_programa benchmark::benchmark)
endfunction()

# quorvane_fuzz(name TEST test-name SOURCES ... LIBS ... SEEDS ... [CORPUS dir] [DICT file] [RUNS n]): a fuzz
# target. Its entry function LLVMFuzzerTestOneInput is fed in two ways:
# - under QUORVANE_LIBFUZZER (clang only; scripts/fuzz configures it in build-fuzz) every library is
#   compiled with coverage feedback and AddressSanitizer and UndefinedBehaviorSanitizer, and the target
#   is a libFuzzer binary; its test runs it for a bounded time over a copy of the seeds and the corpus,
#   with DICT, the format's words (tags, keys, record codes), as its dictionary;
# - otherwise the plain driver of tests/support/FuzzDriver.h feeds it the seeds and then a bounded,
#   repeatable series of mutations of them (test-name), and replays every file of CORPUS
#   (test-name.Corpus), the checked-in corpus the fuzzing left, so an input that once crashed a reader
#   fails the suite until the reader is mended. Both runs are of one executable, linked against twins
#   of the project's libraries in LIBS compiled with AddressSanitizer and UndefinedBehaviorSanitizer,
#   every finding fatal: a signed overflow or an out-of-bounds read inside a reader fails the run,
#   which the plain libraries would let pass; the leak checker fails it on a leak
#   (tests/support/lsan.supp names the one-time allocations of the libraries that are no leak). The
#   twins (lib_asan) are made once for all targets at the end of the configuration.
option(QUORVANE_LIBFUZZER "build the fuzz targets with libFuzzer (clang only)" OFF)
set(QUORVANE_FUZZ_INSTRUMENTED OFF)
if(QUORVANE_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(QUORVANE_FUZZ_INSTRUMENTED ON)
  # Every library, not the harness alone: the fuzzer steers by the coverage of the readers themselves.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  # But the byte-by-byte walks of the standard library and of the house's text primitives: their counters
  # cost every input its time and steer nowhere (the list says why).
  add_compile_options(-fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz-coverage-ignore.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NOT TARGET quorvane_fuzz_targets)
  # Builds the fuzz targets alone (scripts/fuzz), without the tests.
  add_custom_target(quorvane_fuzz_targets)
endif()
function(quorvane_fuzz name)
  cmake_parse_arguments(ARG "" "TEST;RUNS;CORPUS;DICT" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  add_dependencies(quorvane_fuzz_targets ${name})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${QUORVANE_TEST_FENCE})
  set(corpus_args "")
  if(ARG_CORPUS)
    set(corpus_args ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  endif()
  set(dict "")
  if(ARG_DICT)
    set(dict ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DICT})
  endif()
  set(env "ASAN_OPTIONS=fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  if(QUORVANE_FUZZ_INSTRUMENTED)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    file(MAKE_DIRECTORY ${corpus})
    file(COPY ${ARG_SEEDS} DESTINATION ${corpus})
    set(dict_args "")
    if(dict)
      set(dict_args -dict=${dict})
    endif()
    add_test(NAME ${ARG_TEST} COMMAND ${name} -max_total_time=30 -rss_limit_mb=512 -malloc_limit_mb=512 -max_len=1048576 ${dict_args} ${corpus} ${corpus_args})
    set_tests_properties(${ARG_TEST} PROPERTIES TIMEOUT 120 ENVIRONMENT "${env}")
    # What scripts/fuzz reads: the seeds, the checked-in corpus and the dictionary of each target.
    set_property(GLOBAL APPEND PROPERTY QUORVANE_FUZZ_LIST
      "${name}|${CMAKE_CURRENT_BINARY_DIR}|${corpus}|${corpus_args}|${dict}")
  else()
    target_compile_definitions(${name} PRIVATE QV_FUZZ_DRIVER)
    target_compile_options(${name} PRIVATE ${QUORVANE_REPLAY_SANITIZERS})
    target_link_options(${name} PRIVATE -fsanitize=address,undefined)
    set(twinned "")
    foreach(lib IN LISTS ARG_LIBS)
      get_target_property(layer ${lib} QUORVANE_LAYER)
      if(layer)
        list(APPEND twinned ${lib}_asan)
        set_property(GLOBAL APPEND PROPERTY QUORVANE_REPLAY_TWINS ${lib})
      else()
        list(APPEND twinned ${lib})
      endif()
    endforeach()
    target_link_libraries(${name} PRIVATE ${twinned})
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} ID quorvane_replay_twins
                   CALL quorvane_make_replay_twins)
    # halt_on_error: UndefinedBehaviorSanitizer's report ends the run with a failure, not a warning.
    set(env "${env};UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    add_test(NAME ${ARG_TEST} COMMAND ${name} ${ARG_RUNS} 30 ${ARG_SEEDS})
    set_tests_properties(${ARG_TEST} PROPERTIES TIMEOUT 120 ENVIRONMENT "${env}")
    if(ARG_CORPUS)
      add_test(NAME ${ARG_TEST}.Corpus COMMAND ${name} 0 60 ${corpus_args})
      set_tests_properties(${ARG_TEST}.Corpus PROPERTIES TIMEOUT 300 ENVIRONMENT "${env}")
    endif()
  endif()
endfunction()

# Every finding fatal: a reader that overflows on an input fails the replay at that input (a double cast to
# an integer it does not fit in too, which GCC leaves out of "undefined" and clang takes in). Line tables
# alone (-g1) name the file and line of each frame and keep the twins' debug data small.
set(QUORVANE_REPLAY_SANITIZERS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer
                               -g1)

# The sanitized twin of each library a replay links: the same sources, compiled with the library's own
# flags (its transitive usage requirements included), and linked before the library itself, which brings
# the links the twin's code needs. Both hold the same objects, so the linker takes each object from the
# twin and only what the twin leaves unused could still come from the library. A link to another
# twinned library is taken by its twin first. Run once, deferred to the end of the top directory, when
# every library has its sources and links.
function(quorvane_make_replay_twins)
  get_property(twins GLOBAL PROPERTY QUORVANE_REPLAY_TWINS)
  list(REMOVE_DUPLICATES twins)
  foreach(lib IN LISTS twins)
    set(twin ${lib}_asan)
    if(TARGET ${twin})
      continue()
    endif()
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    set(absolute "")
    foreach(src IN LISTS sources)
      if(src MATCHES "^\\$<")
        list(APPEND absolute ${src})
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE full)
      # The same unity batches as the library's, so its objects and the twin's define the same symbols.
      get_source_file_property(skip ${full} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
      if(skip)
        set_source_files_properties(${full} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
      list(APPEND absolute ${full})
    endforeach()
    add_library(${twin} STATIC ${absolute})
    foreach(prop AUTOMOC AUTORCC AUTOUIC AUTOMOC_MOC_OPTIONS)
      get_target_property(value ${lib} ${prop})
      if(value)
        set_target_properties(${twin} PROPERTIES ${prop} "${value}")
      endif()
    endforeach()
    target_include_directories(${twin} PRIVATE $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${twin} PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>)
    target_compile_options(${twin} PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_OPTIONS>
                                           ${QUORVANE_REPLAY_SANITIZERS})
    target_link_options(${twin} INTERFACE -fsanitize=address,undefined)
    get_target_property(links ${lib} LINK_LIBRARIES)
    set(twin_links "")
    foreach(item IN LISTS links)
      if(item IN_LIST twins)
        list(APPEND twin_links ${item}_asan)
      endif()
    endforeach()
    target_link_libraries(${twin} PUBLIC ${twin_links} ${lib})
  endforeach()
endfunction()

# quorvane_embutir(target NAMESPACE ns CABECALHO header ARQUIVOS Nome arquivo.csv ...): each file of data/ compiled
# into `target` as the function ns::Nome() that `header` declares, answering the file's bytes (cmake/Embutir.cmake),
# made again when the file changes.
function(quorvane_embutir target)
  cmake_parse_arguments(ARG "" "NAMESPACE;CABECALHO" "ARQUIVOS" ${ARGN})
  set(gerados)
  set(pares ${ARG_ARQUIVOS})
  while(pares)
    list(POP_FRONT pares nome arquivo)
    set(saida ${CMAKE_CURRENT_BINARY_DIR}/Dados${nome}.cpp)
    add_custom_command(OUTPUT ${saida}
      COMMAND ${CMAKE_COMMAND} -DNOME=${nome} -DNOME_ARQUIVO=data/${arquivo}
        -DENTRADA=${PROJECT_SOURCE_DIR}/data/${arquivo} -DSAIDA=${saida}
        -DNAMESPACE=${ARG_NAMESPACE} -DCABECALHO=${ARG_CABECALHO} -P ${PROJECT_SOURCE_DIR}/cmake/Embutir.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/data/${arquivo} ${PROJECT_SOURCE_DIR}/cmake/Embutir.cmake
      VERBATIM)
    list(APPEND gerados ${saida})
  endwhile()
  target_sources(${target} PRIVATE ${gerados})
  # The generated arrays are large and have nothing to share with a unity batch.
  set_source_files_properties(${gerados} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()
