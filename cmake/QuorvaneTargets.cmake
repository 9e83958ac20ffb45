# Designated initialisers leave the other members at their defaults on purpose.
set(QUORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# quorvane_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [QT])
# One library target per module folder; the folder's parent is on the include path so
# code includes "core/Variant.h", "fiscal/engine/DFeUtil.h" and the like.
function(quorvane_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# quorvane_tests(name SOURCES ... LIBS ... [QT] [DB])
# QT: the test main starts a QApplication (offscreen unless told otherwise).
# DB: the tests need the throw-away PostgreSQL and the local application server that the
#     "db" CTest fixture starts and stops.
function(quorvane_tests name)
  cmake_parse_arguments(ARG "QT;DB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvane_test_support quorvane_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvane_test_support quorvane_test_main)
  endif()
  if(ARG_DB)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES FIXTURES_REQUIRED db)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# quorvane_benchmark(name SOURCES ... LIBS ...): built beside the tests, run by hand.
function(quorvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorvane_test_support benchmark::benchmark)
endfunction()
