// The descriptor that announces the simulated port.
#include "port_descriptor.h"

#include "qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file matches no expected
// content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(UpsimPortDescriptor, PublishesInANewDirectoryAndWithdrawsOnlyItsOwnFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The nested directory does not exist yet; publish creates it.
    const QString ports = dir.filePath(QStringLiteral("nested/ports"));
    QString error;
    {
        upsim::PortDescriptor descriptor(ports, "ups", R"(USB\VID_0403&PID_6001)", "UPS simulator");
        // The file holds key=value lines for port, hardware_id and description, with the backslash
        // kept as written.
        ASSERT_TRUE(descriptor.publish("/dev/pts/7", false, &error)) << error.toStdString();
        EXPECT_EQ(readAll(descriptor.filePath()),
                  "port=/dev/pts/7\nhardware_id=USB\\VID_0403&PID_6001\ndescription=UPS simulator\n");
        // Only the published name remains, so no temporary file from the write is left behind.
        EXPECT_EQ(QDir(ports).entryList(QDir::Files), QStringList{"ups.port"}) << "no temporary file left";
        descriptor.withdraw();
        EXPECT_FALSE(QFile::exists(descriptor.filePath()));
    }

    // The second publish replaces the first one's file under the same name; first.withdraw must
    // then leave that file in place.
    upsim::PortDescriptor first(ports, "ups", "id", "first");
    ASSERT_TRUE(first.publish("/dev/pts/7", false, &error));
    upsim::PortDescriptor second(ports, "ups", "id", "second");
    ASSERT_TRUE(second.publish("/dev/pts/8", false, &error));
    first.withdraw();
    EXPECT_TRUE(readAll(second.filePath()).startsWith("port=/dev/pts/8\n")) << "not ours any more: left alone";
}
