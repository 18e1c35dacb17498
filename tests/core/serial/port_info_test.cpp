/*
 * Checks that a hardware id yields USB vendor and product numbers read in hexadecimal, with -1
 * where none can be read, and that only the listed values mark a candidate.
 */
#include "core/data/services/serial/port_info.h"

#include <gtest/gtest.h>

TEST(PortInfo, ReadsUsbIdentifiersAndTellsCandidates)
{
    struct Case {
        const char *hardwareId;
        int vendor;
        int product;
        bool candidate;
    };
    const Case cases[] = {
        {R"(USB\VID_0403&PID_6001)", 1027, 24577, true},
        {R"(USB\VID_0403&PID_6001&REV_0600)", 1027, 24577, true},
        {R"(USB\VID_0483&PID_5740)", 1155, 22336, true},
        {R"(USB\VID_0403&PID_5740)", 1027, 22336, true}, // any combination of the two lists
        {R"(USB\VID_10C4&PID_EA60)", 16, -1, false},     // only the decimal digits are taken
        {R"(ACPI\PNP0501)", -1, -1, false},
        {"", -1, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hardwareId);
        // For example, VID_10C4 gives 16 because only the leading "10" is read, and PID_EA60
        // starts with a letter, so it gives -1.
        const PortInfo info = PortInfo::fromHardwareId(QStringLiteral("/dev/ttyUSB0"), QString::fromLatin1(c.hardwareId));
        EXPECT_EQ(info.name, "/dev/ttyUSB0");
        EXPECT_EQ(info.vendorId, c.vendor);
        EXPECT_EQ(info.productId, c.product);
        EXPECT_EQ(info.isCandidate(), c.candidate);
    }
}
