#pragma once

#include <QString>

/** One listed serial port with the USB identifiers read from its hardware identifier (-1 when absent). */
struct PortInfo {
    QString name;
    int vendorId = -1;
    int productId = -1;

    /** Reads "VID_xxxx" and "PID_yyyy" out of a hardware identifier such as USB\VID_0403&PID_6001. */
    [[nodiscard]] static PortInfo fromHardwareId(const QString &name, const QString &hardwareId);
    /** Whether this is one of the USB-serial adapters our UPS comes with. */
    [[nodiscard]] bool isCandidate() const;

    bool operator==(const PortInfo &) const = default;
};
