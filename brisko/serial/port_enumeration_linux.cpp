// Serial ports from sysfs: every tty backed by a device, identified by the USB device it hangs off.
#include "serial/port_enumeration.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace serial {

namespace fs = std::filesystem;

namespace {

fs::path sysfsRoot()
{
    // Tests point this at a fake tree.
    const char *root = std::getenv("BRISKO_SYSFS_ROOT");
    return root != nullptr && *root != '\0' ? fs::path(root) : fs::path("/sys");
}

/** The first line of a small sysfs attribute, without surrounding white space; nothing when it is unreadable. */
std::optional<std::string> readAttribute(const fs::path &file)
{
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    const auto notSpace = [](unsigned char c) { return std::isspace(c) == 0; };
    line.erase(line.begin(), std::find_if(line.begin(), line.end(), notSpace));
    line.erase(std::find_if(line.rbegin(), line.rend(), notSpace).base(), line.end());
    return line;
}

/** sysfs writes USB ids as four lower-case hex digits; Windows shows them upper-case. */
std::optional<std::string> usbId(const fs::path &file)
{
    auto id = readAttribute(file);
    if (!id || id->empty() || id->size() > 4
        || !std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        return std::nullopt;
    }
    std::transform(id->begin(), id->end(), id->begin(), [](unsigned char c) { return std::toupper(c); });
    return std::string(4 - id->size(), '0') + *id;
}

bool isWithin(const fs::path &path, const fs::path &root)
{
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

/** Fills the hardware identifier and description from the nearest USB device above `device`, if any. */
void describeFromUsbAncestor(const fs::path &device, const fs::path &root, PortInfo &info)
{
    std::error_code error;
    for (fs::path at = device; at != root && isWithin(at, root); at = at.parent_path()) {
        if (fs::exists(at / "idVendor", error) && fs::exists(at / "idProduct", error)) {
            const auto vendor = usbId(at / "idVendor");
            const auto product = usbId(at / "idProduct");
            if (vendor && product) {
                info.hardwareId = "USB\\VID_" + *vendor + "&PID_" + *product;
                info.description = readAttribute(at / "product").value_or(std::string());
            }
            return;
        }
        if (at == at.parent_path()) {
            return;
        }
    }
}

} // namespace

std::vector<PortInfo> enumeratePorts()
{
    std::error_code error;
    const fs::path root = fs::canonical(sysfsRoot(), error);
    if (error) {
        return {};
    }
    const fs::path ttys = root / "class" / "tty";

    std::vector<std::string> names;
    for (fs::directory_iterator it(ttys, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());

    std::vector<PortInfo> ports;
    for (const std::string &name : names) {
        // Virtual consoles and pseudo-terminals have no device behind them.
        const fs::path device = fs::canonical(ttys / name / "device", error);
        if (error) {
            continue;
        }
        PortInfo info{"/dev/" + name, {}, {}};
        describeFromUsbAncestor(device, root, info);
        ports.push_back(std::move(info));
    }
    return ports;
}

} // namespace serial
