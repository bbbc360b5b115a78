#include "platform/qt/process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cctype>
#include <string>
#include <vector>

#include "platform/core/file_limits.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

namespace hm {

namespace {

QString toQ(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

std::filesystem::path programPath(const std::filesystem::path& folder, std::string_view name) {
    if (!plainFileName(name)) return {};
    std::filesystem::path base = std::filesystem::absolute(folder);
    std::string n(name);
    std::vector<std::string> candidates{n};
    if (n.size() > 4) {
        std::string ext = n.substr(n.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".exe") candidates.push_back(n.substr(0, n.size() - 4));
    }
    for (const std::string& c : candidates) {
        if (auto found = locate(base / c)) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(*found, ec)) return *found;
        }
    }
    return {};
}

namespace {

// Starts the child as set up and waits for its end; false when it could not be started.
bool startAndWait(QProcess& child, ProgramExit& out) {
    child.start();
    if (!child.waitForStarted(-1)) return false;
    out.started = true;
    child.waitForFinished(-1);
    out.normalExit = child.exitStatus() == QProcess::NormalExit;
    out.exitCode = child.exitCode();
    return true;
}

}  // namespace

ProgramExit ProgramStarter::runAndWait(const std::filesystem::path& program,
                                       const std::filesystem::path& workingFolder) {
    ProgramExit out;
    QProcess child;
    child.setProgram(toQ(program));
    child.setWorkingDirectory(toQ(workingFolder));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    startAndWait(child, out);
    return out;
}

ProgramOutput ProgramStarter::runAndCapture(const std::filesystem::path& program,
                                           const std::filesystem::path& workingFolder,
                                           const std::vector<std::string>& arguments) {
    ProgramOutput out;
    QProcess child;
    child.setProgram(toQ(program));
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    child.setArguments(list);
    child.setWorkingDirectory(toQ(workingFolder));
    child.setProcessChannelMode(QProcess::SeparateChannels);
    if (!startAndWait(child, out)) return out;
    const QByteArray written = child.readAllStandardOutput(), said = child.readAllStandardError();
    out.out.assign(written.constData(), static_cast<std::size_t>(written.size()));
    out.err.assign(said.constData(), static_cast<std::size_t>(said.size()));
    return out;
}

bool ProgramStarter::startAndHandOver(const std::filesystem::path& program,
                                      const std::filesystem::path& workingFolder) {
    if (!QProcess::startDetached(toQ(program), {}, toQ(workingFolder))) return false;
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
    return true;
}

namespace {
ProgramStarter defaultStarter;
ProgramStarter* currentStarter = &defaultStarter;

std::filesystem::path located(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path path = programPath(folder, name);
    if (path.empty()) {
        std::filesystem::path shown = std::filesystem::absolute(folder) / std::string(name);
        showMessage("Cant start - " + shown.string());
    }
    return path;
}
}  // namespace

ProgramStarter& programStarter() { return *currentStarter; }
void setProgramStarter(ProgramStarter* starter) { currentStarter = starter ? starter : &defaultStarter; }
ScopedProgramStarter::ScopedProgramStarter(ProgramStarter& starter) : previous_(&programStarter()) {
    setProgramStarter(&starter);
}
ScopedProgramStarter::~ScopedProgramStarter() { setProgramStarter(previous_); }

ProgramExit runProgram(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path path = located(folder, name);
    if (path.empty()) return {};
    ProgramExit out = programStarter().runAndWait(path, std::filesystem::absolute(folder));
    if (!out.started) showMessage("Cant start - " + path.string());
    return out;
}

ProgramOutput runProgramCapturing(const std::filesystem::path& folder, std::string_view name,
                                  const std::vector<std::string>& arguments) {
    std::filesystem::path path = located(folder, name);
    if (path.empty()) return {};
    ProgramOutput out = programStarter().runAndCapture(path, std::filesystem::absolute(folder), arguments);
    if (!out.started) showMessage("Cant start - " + path.string());
    return out;
}

bool startProgram(const std::filesystem::path& folder, std::string_view name, StartMode mode) {
    std::filesystem::path path = located(folder, name);
    if (path.empty()) return false;
    std::filesystem::path working = std::filesystem::absolute(folder);
    if (mode == StartMode::Overlay) {
        if (!programStarter().startAndHandOver(path, working)) {
            showMessage("Cant start - " + path.string());
            return false;
        }
        return true;
    }
    if (!programStarter().runAndWait(path, working).started) {
        showMessage("Cant start - " + path.string());
        return false;
    }
    return true;
}

}  // namespace hm
