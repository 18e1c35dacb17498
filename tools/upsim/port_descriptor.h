#pragma once

#include <QString>

namespace upsim {

/**
 * The file that makes a pseudo-terminal show up as a USB-serial port: DIR/NAME.port with the lines port=,
 * hardware_id= and description=. It appears in one piece (written aside, then renamed) so a reader never sees half
 * of it, and goes away when the port does.
 */
class PortDescriptor
{
public:
    PortDescriptor(QString directory, QString name, QString hardwareId, QString description);
    ~PortDescriptor();

    PortDescriptor(const PortDescriptor &) = delete;
    PortDescriptor &operator=(const PortDescriptor &) = delete;

    /** Creates the directory if needed (private to us when `privateBase`), then writes the descriptor of `port`. */
    bool publish(const QString &port, bool privateBase, QString *error);
    /** Removes the descriptor, unless another simulator has put its own in its place meanwhile. */
    void withdraw();

    [[nodiscard]] QString filePath() const;
    [[nodiscard]] static QString contents(const QString &port, const QString &hardwareId, const QString &description);

private:
    QString m_directory;
    QString m_name;
    QString m_hardwareId;
    QString m_description;
    QString m_published; // contents of our descriptor while it is out there
};

} // namespace upsim
