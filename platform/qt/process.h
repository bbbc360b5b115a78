#pragma once
// Starting a program of the program folder. The program is named by its absolute path in
// the program folder: no shell, no search of PATH, and no arguments except the fixed ones a
// caller names; that folder is its working folder. What actually starts programs can be replaced (tests do), so that a
// hand-over that would end this program can be watched instead.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

enum class StartMode {
    Wait,     // start it and wait until it ends (InputHeldBack); its exit code is not looked at
    Overlay,  // start it and end this program with exit code 0
};

// The absolute path of a program of the folder: the name as it stands or matched without
// regard to letter case, and a name written with ".exe" also without it. Empty when the
// name is not a plain file name (no folder part, not "." or "..") or no such file exists.
std::filesystem::path programPath(const std::filesystem::path& folder, std::string_view name);

// How a program that was waited for ended.
struct ProgramExit {
    bool started = false;     // it could be started at all
    bool normalExit = false;  // it ended by itself (not killed, not crashed)
    int exitCode = -1;
    bool succeeded() const { return started && normalExit && exitCode == 0; }
};

// How a program that was waited for ended, with what it wrote to its standard output and
// standard error.
struct ProgramOutput : ProgramExit {
    std::string out;
    std::string err;
};

// Starts programs. The default starts real processes; a test installs its own.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program at the absolute path in `workingFolder` and waits for its end.
    virtual ProgramExit runAndWait(const std::filesystem::path& program, const std::filesystem::path& workingFolder);
    // The same with the given arguments, keeping what the program writes to its standard
    // output and standard error instead of passing it on.
    virtual ProgramOutput runAndCapture(const std::filesystem::path& program, const std::filesystem::path& workingFolder,
                                        const std::vector<std::string>& arguments);
    // Starts it without waiting; then this program ends (exit code 0). False when it
    // could not be started, and nothing ends.
    virtual bool startAndHandOver(const std::filesystem::path& program, const std::filesystem::path& workingFolder);
};

ProgramStarter& programStarter();
void setProgramStarter(ProgramStarter* starter);  // nullptr restores the default

class ScopedProgramStarter {
public:
    explicit ScopedProgramStarter(ProgramStarter& starter);
    ~ScopedProgramStarter();
    ScopedProgramStarter(const ScopedProgramStarter&) = delete;
    ScopedProgramStarter& operator=(const ScopedProgramStarter&) = delete;

private:
    ProgramStarter* previous_;
};

// While a waited program runs, what the user does to the windows is held back and dropped:
// keys, shortcuts, clicks, the wheel and drops reach nothing, a window's close is refused,
// and a busy cursor shows; the windows still repaint (the default starter waits in a local
// event loop). At its end the queue is flushed with the input still dropped, so that
// nothing done during the run acts after it. Nested holds are one. Without a widget
// application it does nothing.
class InputHeldBack {
public:
    InputHeldBack();
    ~InputHeldBack();
    InputHeldBack(const InputHeldBack&) = delete;
    InputHeldBack& operator=(const InputHeldBack&) = delete;

private:
    bool active_ = false;
};

// Starts the program `name` of `folder` and waits for its end, the input held back
// (InputHeldBack). A program that is missing or cannot be started is reported with
// "Cant start - " and its path.
ProgramExit runProgram(const std::filesystem::path& folder, std::string_view name);

// runProgram with the given arguments, keeping what the program writes.
ProgramOutput runProgramCapturing(const std::filesystem::path& folder, std::string_view name,
                                  const std::vector<std::string>& arguments);

// Starts the program `name` of `folder` in the given mode. A program that is missing or
// cannot be started is reported with "Cant start - " and its path, and false is returned.
// In overlay mode a started program ends the running application's event loop with code 0.
bool startProgram(const std::filesystem::path& folder, std::string_view name, StartMode mode);

}  // namespace hm
