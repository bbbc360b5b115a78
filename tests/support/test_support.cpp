/*
 * Gives the test suites scratch folders, file helpers, a switch of the C library locale and a way
 * to run a program as a child process. Output of a child goes through capture files in its working
 * folder, which the parent reads back with the same reader the other helpers use. The locale
 * functions change state of the whole process, both the C locale and environment variables, and a
 * child started later inherits those variables. The remaining functions build or split the small
 * texts and tables that tests compare.
 */
#include "tests/support/build_paths.h"
#include "support/test_support.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hmtest {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("hmtest-" + std::to_string(rd()));
        // create_directory returns false when the folder already exists, so a name in use leads to
        // another random number and no existing folder is adopted.
        if (fs::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

bool useCommaLocale() {
    const char* folders[] = {HM_TEST_LOCALE_DIR, nullptr};
    for (const char* folder : folders) {
        if (folder)
            setenv("LOCPATH", folder, 1);
        else
            unsetenv("LOCPATH");
        // A successful setlocale is not enough: the mark itself must be a comma. LC_ALL is
        // exported only after both hold, and when neither folder serves, the C locale is put back.
        if (std::setlocale(LC_ALL, kCommaLocale) && decimalMark() == ",") {
            setenv("LC_ALL", kCommaLocale, 1);
            return true;
        }
    }
    useCLocale();
    return false;
}

void useCLocale() {
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    std::setlocale(LC_ALL, "C");
}

std::string decimalMark() { return std::localeconv()->decimal_point; }

std::vector<std::pair<std::string, std::string>> folderFiles(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).generic_string(), readFile(entry.path()));
    // Directory iteration has no fixed order, so sorting by relative path lets two listings be
    // compared directly.
    std::sort(files.begin(), files.end());
    return files;
}

void writeFile(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    writeFile(path, text);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> nodeFileLines(std::size_t count, const std::map<std::size_t, std::string>& lines,
                                       const std::string& fill) {
    std::vector<std::string> file(count, fill);
    // at() throws std::out_of_range for a line number of `count` or more. With count 3 and {1:
    // "x"} the result is "0", "x", "0".
    for (const auto& [n, text] : lines) file.at(n) = text;
    return file;
}

void copyFixture(const std::string& name, const fs::path& dest) {
    fs::create_directories(dest);
    fs::copy(fs::path(HM_FIXTURES) / name, dest,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}


ProcessResult runProgram(const fs::path& program, const fs::path& folder,
                         const std::vector<std::string>& extraEnv, int timeoutSeconds) {
    ProcessResult result;
    fs::path outPath = folder / ".stdout.capture";
    fs::path errPath = folder / ".stderr.capture";
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const auto& e : extraEnv) envStrings.push_back(e);
    std::vector<char*> envp;
    // These pointers refer into envStrings, so it must not change from here until execve.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string prog = program.string();
    std::vector<char*> argv{prog.data(), nullptr};

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    // The child leaves only through execve or _exit, which skips the parent's exit handlers and
    // buffered output copied by fork. Code 126 means set-up failed, 127 that the program could not
    // be started.
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) _exit(126);
        int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0) _exit(126);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execve(prog.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        // WNOHANG lets the loop poll every 10 ms and watch the deadline. After a kill, the
        // blocking waitpid reaps the child before its output is read.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal keeps exitCode -1 with timedOut false, which tells a crash from a
    // timeout.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    std::error_code ec;
    fs::remove(outPath, ec);
    fs::remove(errPath, ec);
    return result;
}

std::uintmax_t bytesReadByThisProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uintmax_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    throw std::runtime_error("no rchar in /proc/self/io");
}

std::vector<int> everySubStepCount() {
    std::vector<int> counts(24);
    std::iota(counts.begin(), counts.end(), 1);
    return counts;
}

std::vector<int> judgedSubStepCounts() { return kSanitizedBuild ? std::vector<int>{1, 24} : everySubStepCount(); }

std::vector<std::string> commaFields(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // For the last field comma is npos, and substr cuts the huge length at the line's end.
        // "a,,b" gives substr(0, 1), substr(2, 0) and the rest from 3: "a", "", "b". An empty line
        // gives one empty field.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace hmtest
