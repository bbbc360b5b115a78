# hm_add_test_groups(TARGET [FILTER f] [SHARD_SIZE n] [TIMEOUT_PER_TEST s] [TIMEOUT_MIN s]
#                    [ENVIRONMENT env...])
#
# Registers a GoogleTest program's tests with CTest as one entry per test suite, so that one
# process runs all of a suite's tests: a front-end test process spends about half a second
# starting Qt before its first test, far longer than most tests take. A suite of more than
# SHARD_SIZE tests is split into shards of about that many (GoogleTest's own sharding over the
# suite's filter), so that long suites keep every core busy. The entries are named
# "<suite>" or "<suite>#<k>of<n>" (for example EveryPage/FrontendNoOpApply#3of8); on a failure
# `ctest --output-on-failure` shows GoogleTest's output, which names each failed test. One test
# runs alone as `<program> --gtest_filter=Suite.Test`.
#
# The list is read from the program after each build (as gtest_discover_tests does); FILTER is
# a GoogleTest filter applied to it. An entry's timeout is TIMEOUT_PER_TEST seconds for each
# of its tests, at least TIMEOUT_MIN.
set(HM_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_groups_discover.cmake)

function(hm_add_test_groups target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILTER;SHARD_SIZE;TIMEOUT_PER_TEST;TIMEOUT_MIN" "ENVIRONMENT")
  if(NOT arg_SHARD_SIZE)
    set(arg_SHARD_SIZE 20)
  endif()
  if(NOT arg_TIMEOUT_PER_TEST)
    set(arg_TIMEOUT_PER_TEST 30)
  endif()
  if(NOT arg_TIMEOUT_MIN)
    set(arg_TIMEOUT_MIN 120)
  endif()
  # Code built with the sanitizers runs several times slower: there a group's time limit
  # catches a hang, not a slow table of cases.
  if(HM_SANITIZE)
    math(EXPR arg_TIMEOUT_PER_TEST "${arg_TIMEOUT_PER_TEST} * 3")
    math(EXPR arg_TIMEOUT_MIN "${arg_TIMEOUT_MIN} * 3")
  endif()
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake)
  list(JOIN arg_ENVIRONMENT "|" environment)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "PROGRAM=$<TARGET_FILE:${target}>"
      -D "FILTER=${arg_FILTER}"
      -D "SHARD_SIZE=${arg_SHARD_SIZE}"
      -D "TIMEOUT_PER_TEST=${arg_TIMEOUT_PER_TEST}"
      -D "TIMEOUT_MIN=${arg_TIMEOUT_MIN}"
      -D "ENVIRONMENT=${environment}"
      -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
      -D "OUTPUT=${tests_file}"
      -P ${HM_TEST_GROUPS_SCRIPT}
    BYPRODUCTS ${tests_file}
    VERBATIM)
  # Before the first build there is no list yet: the include file reads it only when it is there,
  # and names the program as not built otherwise.
  file(WRITE ${include_file}
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
