// Ports announced by simulators: one small key=value descriptor file per port.
#include "serial/port_enumeration.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#if !defined(_WIN32)
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace serial {

namespace fs = std::filesystem;

namespace {

// A descriptor is a few short lines; anything larger is not one of ours.
constexpr std::streamsize maxDescriptorSize = 16 * 1024;

std::optional<PortInfo> parseDescriptor(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(maxDescriptorSize), '\0');
    in.read(text.data(), maxDescriptorSize);
    text.resize(static_cast<size_t>(in.gcount()));

    PortInfo info;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;

        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string value(line.substr(equals + 1));
        if (key == "port") {
            info.port = value;
        } else if (key == "hardware_id") {
            info.hardwareId = value;
        } else if (key == "description") {
            info.description = value;
        }
    }
    if (info.port.empty()) {
        return std::nullopt;
    }
    return info;
}

#if !defined(_WIN32)
/**
 * The shared /tmp fallback could have been created by another user to point us at a port of their choosing:
 * use it only when it is ours and nobody else may write into it.
 */
bool isPrivateDirectory(const fs::path &directory)
{
    struct stat info {};
    return ::lstat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
#endif

struct Location
{
    fs::path directory;
    bool sharedFallback = false;
};

const char *environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

Location virtualPortsLocation()
{
    if (const char *directory = environment("BRISKO_VIRTUAL_PORTS")) {
        return {directory};
    }
#if defined(_WIN32)
    return {};
#else
    if (const char *runtime = environment("XDG_RUNTIME_DIR")) {
        return {fs::path(runtime) / "brisko" / "ports"};
    }
    return {fs::path("/tmp") / ("brisko-" + std::to_string(::getuid())) / "ports", true};
#endif
}

} // namespace

fs::path virtualPortsDirectory()
{
    return virtualPortsLocation().directory;
}

std::vector<PortInfo> enumerateVirtualPorts()
{
    const Location location = virtualPortsLocation();
    const fs::path &directory = location.directory;
    if (directory.empty()) {
        return {};
    }
#if !defined(_WIN32)
    // Inside a private /tmp/brisko-<uid> nobody else can reach the ports directory, whatever its own mode.
    if (location.sharedFallback && !isPrivateDirectory(directory.parent_path())) {
        return {};
    }
#endif

    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->path().extension() == ".port" && it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path &a, const fs::path &b) { return a.filename() < b.filename(); });

    std::vector<PortInfo> ports;
    for (const fs::path &file : files) {
        auto info = parseDescriptor(file);
#if !defined(_WIN32)
        // A simulator that went away may leave its descriptor behind. (COM names are no paths, so Windows lists
        // whatever the descriptors say.)
        if (info && !fs::exists(info->port, error)) {
            continue;
        }
#endif
        if (info) {
            ports.push_back(std::move(*info));
        }
    }
    return ports;
}

} // namespace serial
