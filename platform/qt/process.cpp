/*
 * Turns a folder and a program name into an absolute path, starts that program through a
 * replaceable starter and shows a message when it is missing or does not start. The entry
 * functions near the end share one path: resolve the name, stop if the result is empty, then call
 * the current starter. Where they wait, an InputHeldBack object lives around that call, and the
 * default starter's local event loop keeps delivering events through its filter. The current
 * starter and the filter are unlocked globals of this process.
 */
#include "platform/qt/process.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cctype>
#include <memory>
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
    // The name as given is tried first and wins when both forms exist: "Tool.EXE" gives the
    // candidates "Tool.EXE", then "Tool".
    std::vector<std::string> candidates{n};
    // A bare ".exe" has exactly four characters and is left alone; cutting it would give an empty
    // name, and base / "" is the folder itself.
    if (n.size() > 4) {
        std::string ext = n.substr(n.size() - 4);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char above 127 can be.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".exe") candidates.push_back(n.substr(0, n.size() - 4));
    }
    for (const std::string& c : candidates) {
        if (auto found = locate(base / c)) {
            // With an error code, a failing query counts as "not a regular file" instead of
            // throwing; a folder of that name is passed over likewise.
            std::error_code ec;
            if (std::filesystem::is_regular_file(*found, ec)) return *found;
        }
    }
    return {};
}

namespace {

// Starts the child as set up and waits for its end; false when it could not be started.
// With an application the wait is a local event loop, so that the windows repaint while the
// program runs (what the user does meanwhile is dropped: InputHeldBack).
bool startAndWait(QProcess& child, ProgramExit& out) {
    child.start();
    // -1 waits without a time limit. On failure `out` keeps its defaults: started false, exit code
    // -1.
    if (!child.waitForStarted(-1)) return false;
    out.started = true;
    if (QCoreApplication::instance() && child.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&child, &QProcess::stateChanged, &loop, [&loop](QProcess::ProcessState state) {
            if (state == QProcess::NotRunning) loop.quit();
        });
        // A child that has already ended changes state no more, so entering the loop then would
        // never return.
        if (child.state() != QProcess::NotRunning) loop.exec();
    }
    child.waitForFinished(-1);  // at once once it has ended; the whole wait without an application
    // The exit code means something only after a normal exit, which is why
    // ProgramExit::succeeded() tests both.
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
    // The child's output goes straight to this process's own standard output and standard error.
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
    // `out` is passed as its ProgramExit base, so the wait fills the exit fields; the two texts
    // stay empty if the start failed.
    if (!startAndWait(child, out)) return out;
    const QByteArray written = child.readAllStandardOutput(), said = child.readAllStandardError();
    // Copying by size keeps zero bytes that the program wrote.
    out.out.assign(written.constData(), static_cast<std::size_t>(written.size()));
    out.err.assign(said.constData(), static_cast<std::size_t>(said.size()));
    return out;
}

bool ProgramStarter::startAndHandOver(const std::filesystem::path& program,
                                      const std::filesystem::path& workingFolder) {
    if (!QProcess::startDetached(toQ(program), {}, toQ(workingFolder))) return false;
    // exit(0) only tells the event loop to return, so this function still returns true and the
    // caller's code runs on before the program ends.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
    return true;
}

namespace {

// Drops what the user does to any window: keys and shortcuts, clicks, the wheel, drops; a
// window's close is refused. Everything else (painting, timers, the program's end) passes.
class DropInput : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::InputMethod:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            case QEvent::Close:
                // A close event starts out accepted, and swallowing it alone would let the window
                // close; ignoring it is what refuses the close.
                event->ignore();
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

// The filter while a hold is on; a hold within a hold leaves it to the outer one.
std::unique_ptr<DropInput> dropInput;

}  // namespace

InputHeldBack::InputHeldBack() {
    // The cast gives null both without an application and with one that has no widgets. An inner
    // hold leaves active_ false, so its destructor does nothing and the outer filter stays.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || dropInput) return;
    dropInput = std::make_unique<DropInput>();
    QCoreApplication::instance()->installEventFilter(dropInput.get());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    active_ = true;
}

InputHeldBack::~InputHeldBack() {
    if (!active_) return;
    // What reached the queue during the run is taken and dropped before the filter goes.
    QCoreApplication::sendPostedEvents();
    // Posted events went out just before; this takes what the window system has queued, and must
    // run while the filter is still installed.
    QCoreApplication::processEvents();
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(dropInput.get());
    // The pointer must become null again, since the constructor takes a non-null one for a hold in
    // progress.
    dropInput.reset();
    QApplication::restoreOverrideCursor();
}

namespace {
ProgramStarter defaultStarter;
ProgramStarter* currentStarter = &defaultStarter;

// An empty result means the failure has already been shown, so callers return without a second
// message.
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
// The previous starter is stored before the body replaces it, so nested scopes unwind in order.
// Only a pointer is kept: the given starter must outlive this object.
ScopedProgramStarter::ScopedProgramStarter(ProgramStarter& starter) : previous_(&programStarter()) {
    setProgramStarter(&starter);
}
ScopedProgramStarter::~ScopedProgramStarter() { setProgramStarter(previous_); }

ProgramExit runProgram(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path path = located(folder, name);
    if (path.empty()) return {};
    ProgramExit out;
    {
        // The hold ends with this block, before the message below: with the filter installed, the
        // box would get neither keys nor clicks.
        const InputHeldBack held;
        out = programStarter().runAndWait(path, std::filesystem::absolute(folder));
    }
    if (!out.started) showMessage("Cant start - " + path.string());
    return out;
}

ProgramOutput runProgramCapturing(const std::filesystem::path& folder, std::string_view name,
                                  const std::vector<std::string>& arguments) {
    std::filesystem::path path = located(folder, name);
    if (path.empty()) return {};
    ProgramOutput out;
    {
        const InputHeldBack held;
        out = programStarter().runAndCapture(path, std::filesystem::absolute(folder), arguments);
    }
    if (!out.started) showMessage("Cant start - " + path.string());
    return out;
}

bool startProgram(const std::filesystem::path& folder, std::string_view name, StartMode mode) {
    std::filesystem::path path = located(folder, name);
    if (path.empty()) return false;
    std::filesystem::path working = std::filesystem::absolute(folder);
    // Nothing is waited for in this mode, so no input is held back.
    if (mode == StartMode::Overlay) {
        if (!programStarter().startAndHandOver(path, working)) {
            showMessage("Cant start - " + path.string());
            return false;
        }
        return true;
    }
    bool started = false;
    {
        const InputHeldBack held;
        // Only the start counts: a program that ends with exit code 3 still gives true.
        started = programStarter().runAndWait(path, working).started;
    }
    if (!started) {
        showMessage("Cant start - " + path.string());
        return false;
    }
    return true;
}

}  // namespace hm
