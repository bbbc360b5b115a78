# Run after a test program is built (see test_groups.cmake): reads the program's test list and
# writes OUTPUT, the CTest file that adds one entry per suite, or per shard of a long suite.
# Inputs (-D): PROGRAM, FILTER (empty, or a GoogleTest filter of excluded tests: "-A/*:B.*"),
# SHARD_SIZE, TIMEOUT_PER_TEST, TIMEOUT_MIN, ENVIRONMENT (NAME=value settings joined by "|"),
# WORKING_DIRECTORY, OUTPUT.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
set(filter_args)
set(excluded "")
if(FILTER)
  if(NOT FILTER MATCHES "^-")
    message(FATAL_ERROR "test groups: FILTER may only exclude tests (\"-Pattern:...\"), not \"${FILTER}\"")
  endif()
  set(filter_args "--gtest_filter=${FILTER}")
  set(excluded "${FILTER}")
endif()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests ${filter_args}
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 120
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "test groups: ${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}\n${listing_errors}")
endif()

# Count the tests of each suite, in the program's order. Suite lines start in the first
# column and end with '.', optionally followed by a "# TypeParam = ..." comment; test lines
# are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND NOT suite STREQUAL "")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()

function(bracket text out)
  set(eq "=")
  while(text MATCHES "]${eq}]")
    string(APPEND eq "=")
  endwhile()
  set(${out} "[${eq}[${text}]${eq}]" PARENT_SCOPE)
endfunction()

set(script "")
bracket("${PROGRAM}" program)
bracket("${WORKING_DIRECTORY}" workdir)
foreach(suite IN LISTS suites)
  set(count ${count_${suite}})
  if(count EQUAL 0)
    continue()
  endif()
  # Shards of about SHARD_SIZE tests each; GoogleTest deals a suite's tests out to its
  # shards in turn, so neighbouring (often alike) tests go to different shards.
  math(EXPR shards "(${count} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
  math(EXPR per_shard "(${count} + ${shards} - 1) / ${shards}")
  math(EXPR timeout "${per_shard} * ${TIMEOUT_PER_TEST}")
  if(timeout LESS TIMEOUT_MIN)
    set(timeout ${TIMEOUT_MIN})
  endif()
  bracket("--gtest_filter=${suite}.*${excluded}" filter)
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(environment "${ENVIRONMENT}")
    if(shards EQUAL 1)
      set(name "${suite}")
    else()
      math(EXPR number "${index} + 1")
      set(name "${suite}#${number}of${shards}")
      list(APPEND environment "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
    endif()
    string(MAKE_C_IDENTIFIER "hm_test_entry_${name}" seen)
    set(plain_name "${name}")
    bracket("${name}" name)
    set(environment_property "")
    if(environment)
      bracket("${environment}" environment)
      set(environment_property " ENVIRONMENT ${environment}")
    endif()
    # Two programs with a suite of the same name would make two entries of one name, and CTest
    # would run only one of them: refuse that here.
    string(APPEND script
      "if(DEFINED ${seen})\n"
      "  message(FATAL_ERROR \"test entry ${plain_name} comes from two programs: rename one of the suites\")\n"
      "endif()\n"
      "set(${seen} 1)\n"
      "add_test(${name} ${program} ${filter})\n"
      "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${workdir} TIMEOUT ${timeout}"
      "${environment_property})\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
