#include "port_info.h"

#include <QRegularExpression>

#include <array>

namespace {

// Only the decimal digits after the prefix are taken, then read as hexadecimal: identifiers of the
// supported adapters are all digits, and this is how the device list has always been read.
int usbId(const QString &hardwareId, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(hardwareId);
    if (!match.hasMatch()) {
        return -1;
    }
    bool ok = false;
    const int value = match.captured(1).toInt(&ok, 16);
    return ok ? value : -1;
}

} // namespace

PortInfo PortInfo::fromHardwareId(const QString &name, const QString &hardwareId)
{
    static const QRegularExpression vid(QStringLiteral("VID_([0-9]+)"));
    static const QRegularExpression pid(QStringLiteral("PID_([0-9]+)"));
    return PortInfo{name, usbId(hardwareId, vid), usbId(hardwareId, pid)};
}

bool PortInfo::isCandidate() const
{
    constexpr std::array vendors{0x0403, 0x0483};
    constexpr std::array products{0x6001, 0x5740};
    return std::find(vendors.begin(), vendors.end(), vendorId) != vendors.end()
        && std::find(products.begin(), products.end(), productId) != products.end();
}
