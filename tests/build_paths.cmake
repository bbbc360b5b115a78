# hm_build_paths(<target> <name> <path> [<name> <path> ...]) gives a test or benchmark program
# the paths of this checkout and its build that tests/support/build_paths.h declares (by their
# function names there: fixtures, examples, enginePath, ...), in one source the build writes
# for the program. No compile of the program's other files holds a path of the clone, so a
# compiler cache serves every clone alike; only this small source is compiled anew. Paths may
# be generator expressions ($<TARGET_FILE:...>). Where HM_TEST_LOCALE_DIR is set (the tests'
# folder, for the programs that link tests/support/test_support.cpp) it is given as
# testLocaleDir too.
function(hm_build_paths target)
  set(body "// Written by the build (tests/build_paths.cmake): the paths ${target} reads.\n")
  string(APPEND body "#include \"tests/support/build_paths.h\"\n\nnamespace hmtest::build_paths {\n")
  set(pairs ${ARGN})
  if(DEFINED HM_TEST_LOCALE_DIR)
    list(APPEND pairs testLocaleDir ${HM_TEST_LOCALE_DIR})
  endif()
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND body "const char* ${name}() { return R\"hmpath(${path})hmpath\"; }\n")
  endwhile()
  string(APPEND body "}  // namespace hmtest::build_paths\n")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}_build_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${body}")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
