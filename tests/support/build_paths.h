#pragma once
// The paths of this checkout and of its build that a test or benchmark program reads (the
// fixtures, the examples, the programs it runs). The build writes them into one small source
// of each program (hm_build_paths in tests/build_paths.cmake) instead of compiling them into
// every file that names them: a file's compile is then the same in every clone of the project,
// so a compiler cache made by one clone serves another.

namespace hmtest::build_paths {
const char* fixtures();          // tests/fixtures
const char* examples();          // examples
const char* exampleProject();    // examples/data/example
const char* sourceDir();         // the checkout
const char* enginePath();        // the engine program
const char* windowModulePath();  // the engine's window module
const char* testLocaleDir();     // the comma-decimal test locale compiled into the build tree
const char* scanInputsFile();    // the list of files whose edit runs CMake again
}  // namespace hmtest::build_paths

#define HM_FIXTURES (::hmtest::build_paths::fixtures())
#define HM_EXAMPLES (::hmtest::build_paths::examples())
#define HM_EXAMPLE_PROJECT (::hmtest::build_paths::exampleProject())
#define HM_SOURCE_DIR (::hmtest::build_paths::sourceDir())
#define HM_ENGINE_PATH (::hmtest::build_paths::enginePath())
#define HM_WINDOW_MODULE_PATH (::hmtest::build_paths::windowModulePath())
#define HM_TEST_LOCALE_DIR (::hmtest::build_paths::testLocaleDir())
#define HM_SCAN_INPUTS_FILE (::hmtest::build_paths::scanInputsFile())
