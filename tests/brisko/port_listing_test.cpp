// What list_ports finds: USB serial adapters in sysfs, then the ports simulators announce.
#include "brisko.h"

#include "listed_port.h"
#include "pseudo_terminal.h"
#include "scoped_environment.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary tree. The library is pointed at the tree's sys and ports
// subdirectories through environment variables, and ScopedEnvironment puts those back when the
// fixture is destroyed.
class PortListing : public ::testing::Test
{
protected:
    PortListing()
    {
        m_environment.set("BRISKO_SYSFS_ROOT", (m_directory.path() / "sys").string());
        m_environment.set("BRISKO_VIRTUAL_PORTS", (m_directory.path() / "ports").string());
    }

    /**
     * Lays out a tty the way the kernel does: the class entry links to the tty's node under its parent device,
     * whose `device` link leads back up to that parent.
     */
    void addTty(const std::string &name, const fs::path &parent, const fs::path &deviceLinkTarget)
    {
        // The node sits under parent/tty/name. For example, ttyACM0 under hub/1-3/1-3:1.0 becomes
        // sys/devices/hub/1-3/1-3:1.0/tty/ttyACM0.
        const fs::path node = fs::path("sys/devices") / parent / "tty" / name;
        fs::create_directories(m_directory.path() / node);
        // An empty target leaves the tty without a device link, as for the virtual console tty1.
        if (!deviceLinkTarget.empty()) {
            m_directory.link(node / "device", deviceLinkTarget);
        }
        // The class link is relative: from sys/class/tty, ../../devices resolves to sys/devices,
        // so it works wherever the temporary tree lives.
        m_directory.link(fs::path("sys/class/tty") / name, fs::path("../../devices") / parent / "tty" / name);
    }

    void addUsbDevice(const fs::path &device, const std::string &vendor, const std::string &product,
                      const std::string &productName)
    {
        // Ids end in a newline, as sysfs attribute files do. An empty productName writes no
        // product file at all.
        m_directory.write(fs::path("sys/devices") / device / "idVendor", vendor + "\n");
        m_directory.write(fs::path("sys/devices") / device / "idProduct", product + "\n");
        if (!productName.empty()) {
            m_directory.write(fs::path("sys/devices") / device / "product", productName + "\n");
        }
    }

    // Declared before m_environment, so it is built first and removed last, after the variables
    // pointing into it are restored.
    TemporaryDirectory m_directory;
    ScopedEnvironment m_environment;
};

TEST_F(PortListing, UsbSerialAdaptersCarryTheirUsbIdentifiersAndOtherTtysAreLeftOut)
{
    // For ttyUSB0 the device link climbs three levels from the tty node to 1-2:1.0 and enters
    // ttyUSB0, the converter's port. Two levels above that is 1-2, which carries idVendor.
    const fs::path hub = "pci0000:00/0000:00:14.0/usb1";
    // A USB-serial converter: tty under the converter's port, under the interface, under the USB device.
    addUsbDevice(hub / "1-2", "0403", "6001", "FT232R USB UART");
    addTty("ttyUSB0", hub / "1-2/1-2:1.0/ttyUSB0", "../../../ttyUSB0");
    // A CDC modem: tty straight under the interface; lower-case ids, no product name.
    addUsbDevice(hub / "1-3", "10c4", "ea60", "");
    // Here the three levels up reach 1-3, and the link enters 1-3:1.0, so the interface is the
    // device directly under the USB device.
    addTty("ttyACM0", hub / "1-3/1-3:1.0", "../../../1-3:1.0");
    // A built-in port and a virtual console: no USB device above them.
    addTty("ttyS0", "platform/serial8250", "../../../serial8250");
    addTty("tty1", "virtual", "");

    // The expected order is ttyACM0 before ttyUSB0, the reverse of creation. Ids come out
    // upper-case, so 10c4 becomes 10C4. A missing product gives an empty description, the handle
    // is 0, and ttyS0 and tty1 are absent.
    EXPECT_EQ(listPorts(), std::vector<ListedPort>({
                               {"/dev/ttyACM0", "", "USB\\VID_10C4&PID_EA60", 0},
                               {"/dev/ttyUSB0", "FT232R USB UART", "USB\\VID_0403&PID_6001", 0},
                           }));
}

TEST_F(PortListing, AnnouncedPortsFollowTheRealOnesInFileNameOrder)
{
    addUsbDevice("usb1/1-1", "0403", "6001", "FT232R USB UART");
    addTty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0", "../../../ttyUSB0");

    PseudoTerminal first;
    PseudoTerminal second;
    PseudoTerminal idless;
    // Lines may end in CRLF or LF, keys come in any order, and unknown keys such as model are
    // skipped. a-first's last line has no newline at all.
    m_directory.write("ports/b-second.port",
                      "description=Second UPS\r\nport=" + second.slavePath()
                          + "\r\nmodel=ignored\r\nhardware_id=USB\\VID_0483&PID_5740\r\n");
    m_directory.write("ports/a-first.port",
                      "port=" + first.slavePath() + "\nhardware_id=USB\\VID_0403&PID_6001\ndescription=UPS");
    // None of the next four appears in the expected list. c-stale names a path that does not
    // exist, d-idless has no hardware_id, e-no-port has no port, and f-notes.txt lacks the .port
    // suffix.
    m_directory.write("ports/c-stale.port",
                      "port=" + (m_directory.path() / "gone").string() + "\nhardware_id=USB\\VID_0403&PID_6001\n");
    m_directory.write("ports/d-idless.port", "port=" + idless.slavePath() + "\ndescription=Modem\n");
    m_directory.write("ports/e-no-port.port", "hardware_id=USB\\VID_0403&PID_6001\n");
    m_directory.write("ports/f-notes.txt", "port=" + first.slavePath() + "\nhardware_id=USB\\VID_0403&PID_6001\n");

    // The sysfs port comes first, then a-first and b-second in file-name order, although b-second
    // was written first.
    EXPECT_EQ(listPorts(), std::vector<ListedPort>({
                               {"/dev/ttyUSB0", "FT232R USB UART", "USB\\VID_0403&PID_6001", 0},
                               {first.slavePath(), "UPS", "USB\\VID_0403&PID_6001", 0},
                               {second.slavePath(), "Second UPS", "USB\\VID_0483&PID_5740", 0},
                           }));
}

TEST_F(PortListing, WithoutAnExplicitDirectoryTheRuntimeDirectoryIsUsed)
{
    // With BRISKO_VIRTUAL_PORTS gone, the file is found in brisko/ports under XDG_RUNTIME_DIR, as
    // the path written below shows.
    m_environment.unset("BRISKO_VIRTUAL_PORTS");
    m_environment.set("XDG_RUNTIME_DIR", (m_directory.path() / "run").string());
    PseudoTerminal line;
    m_directory.write("run/brisko/ports/upsim.port",
                      "port=" + line.slavePath() + "\nhardware_id=USB\\VID_0403&PID_6001\ndescription=UPS\n");

    EXPECT_EQ(listPorts(), std::vector<ListedPort>({{line.slavePath(), "UPS", "USB\\VID_0403&PID_6001", 0}}));
}

TEST_F(PortListing, TheSharedTmpFallbackCountsOnlyWhenNobodyElseCanWriteIntoIt)
{
    m_environment.unset("BRISKO_VIRTUAL_PORTS");
    m_environment.unset("XDG_RUNTIME_DIR");
    // The fallback is /tmp/brisko-<uid>. An existing one is skipped rather than used, because
    // Cleanup would delete the whole tree.
    const fs::path base = fs::path("/tmp") / ("brisko-" + std::to_string(::getuid()));
    if (fs::exists(base)) {
        GTEST_SKIP() << base << " is in use on this machine";
    }
    // The destructor runs on every exit from the test, including a failed assertion, and ignores
    // removal errors.
    struct Cleanup
    {
        fs::path path;
        ~Cleanup()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } cleanup{base};

    PseudoTerminal line;
    fs::create_directories(base / "ports");
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the permissions change and the listing.
        std::ofstream(base / "ports" / "upsim.port") << "port=" << line.slavePath()
                                                     << "\nhardware_id=USB\\VID_0403&PID_6001\n";
    }
    ::chmod((base / "ports").c_str(), 0775); // as a simulator under umask 002 leaves it
    ::chmod(base.c_str(), 0777);
    // While the base is world-writable (0777), the announced port is ignored and the list is
    // empty.
    EXPECT_EQ(listPorts(), std::vector<ListedPort>());

    ::chmod(base.c_str(), 0700);
    // Once the base is owner-only (0700) the same file counts, even though ports itself stays
    // group-writable at 0775.
    EXPECT_EQ(listPorts(), std::vector<ListedPort>({{line.slavePath(), "", "USB\\VID_0403&PID_6001", 0}}));
}

} // namespace
