#include "platform/qt/process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <cctype>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/paths.h"

namespace hm {

namespace {

bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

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

bool startProgram(const std::filesystem::path& folder, std::string_view name, StartMode mode) {
    std::filesystem::path path = programPath(folder, name);
    if (path.empty()) {
        std::filesystem::path shown = std::filesystem::absolute(folder) / std::string(name);
        showMessage("Cant start - " + shown.string());
        return false;
    }
    if (mode == StartMode::Overlay) {
        if (!QProcess::startDetached(toQ(path), {})) {
            showMessage("Cant start - " + path.string());
            return false;
        }
        if (QCoreApplication::instance()) QCoreApplication::exit(0);
        return true;
    }
    QProcess child;
    child.setProgram(toQ(path));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start();
    if (!child.waitForStarted(-1)) {
        showMessage("Cant start - " + path.string());
        return false;
    }
    child.waitForFinished(-1);
    return true;
}

}  // namespace hm
