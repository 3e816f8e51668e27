# Run by CTest before the tests (a test program's TEST_INCLUDE_FILES, written
# by zq_tests): one CTest test per test suite of the program, which runs the
# suite's cases in one process (--gtest_filter=Suite.*). Starting a test
# program costs more than many a test (the libraries loaded and relocated, the
# toolkit and its fonts set up, a connection to the test server held): a
# process per suite instead of per case halves what the tests cost. Each case
# still has its own fresh company and settings (the fixtures and the test
# programs' main make them anew per case).
#
# Given: ZQ_EXE (the program), ZQ_DIR (its working folder), ZQ_LIST (the file
# the tests are written to, made again when the program is newer), ZQ_COST
# (seconds a case, for the order of a run without timings), ZQ_PROPERTIES
# (the tests' properties, a list).
if(NOT EXISTS "${ZQ_EXE}")
  get_filename_component(zq_name "${ZQ_EXE}" NAME)
  add_test(${zq_name}_NOT_BUILT ${zq_name}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS "${ZQ_LIST}" OR NOT "${ZQ_LIST}" IS_NEWER_THAN "${ZQ_EXE}"
   OR NOT "${ZQ_LIST}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   OR NOT "${ZQ_LIST}" IS_NEWER_THAN "${CMAKE_PARENT_LIST_FILE}")
  execute_process(COMMAND "${ZQ_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${ZQ_DIR}" TIMEOUT 60
                  OUTPUT_VARIABLE zq_out RESULT_VARIABLE zq_rc ERROR_VARIABLE zq_err)
  if(NOT zq_rc EQUAL 0)
    message(FATAL_ERROR "Cannot list the tests of ${ZQ_EXE} (${zq_rc}):\n${zq_out}\n${zq_err}")
  endif()
  # The listing: a suite's line ("Engines/BankBookTest." or "Suite.  # TypeParam
  # = ..."), then its cases indented by two spaces.
  string(REPLACE ";" "\\;" zq_out "${zq_out}")
  string(REPLACE "\n" ";" zq_lines "${zq_out}")
  set(zq_suites "")
  unset(zq_suite)
  foreach(zq_line IN LISTS zq_lines)
    if(zq_line MATCHES "^([^ ].*)\\.( *#.*)?$")
      set(zq_suite "${CMAKE_MATCH_1}")
      list(APPEND zq_suites "${zq_suite}")
      set(zq_count_${zq_suite} 0)
    elseif(zq_line MATCHES "^  [^ ]" AND DEFINED zq_suite)
      math(EXPR zq_count_${zq_suite} "${zq_count_${zq_suite}} + 1")
    endif()
  endforeach()
  set(zq_text "")
  foreach(zq_suite IN LISTS zq_suites)
    math(EXPR zq_cost "${zq_count_${zq_suite}} * ${ZQ_COST}")
    string(APPEND zq_text
           "add_test([==[${zq_suite}]==] [==[${ZQ_EXE}]==] [==[--gtest_filter=${zq_suite}.*]==])\n"
           "set_tests_properties([==[${zq_suite}]==] PROPERTIES WORKING_DIRECTORY [==[${ZQ_DIR}]==]"
           " COST ${zq_cost}")
    foreach(zq_p IN LISTS ZQ_PROPERTIES)
      string(APPEND zq_text " [==[${zq_p}]==]")
    endforeach()
    string(APPEND zq_text ")\n")
  endforeach()
  file(WRITE "${ZQ_LIST}" "${zq_text}")
endif()
include("${ZQ_LIST}")
