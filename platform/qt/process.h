#pragma once
// Starting a program of the program folder. The program is named by its absolute path in
// the program folder: no shell, no search of PATH. It inherits the current folder, which
// the caller makes the program folder first where the design asks for it.

#include <filesystem>
#include <string_view>

namespace hm {

enum class StartMode {
    Wait,     // start it and block until it ends; its exit code is not looked at
    Overlay,  // start it and end this program with exit code 0
};

// The absolute path of a program of the folder: the name as it stands or matched without
// regard to letter case, and a name written with ".exe" also without it. Empty when the
// name is not a plain file name (no folder part, not "." or "..") or no such file exists.
std::filesystem::path programPath(const std::filesystem::path& folder, std::string_view name);

// Starts the program `name` of `folder` in the given mode. A program that is missing or
// cannot be started is reported with "Cant start - " and its path, and false is returned.
// In overlay mode a started program ends the running application's event loop with code 0.
bool startProgram(const std::filesystem::path& folder, std::string_view name, StartMode mode);

}  // namespace hm
