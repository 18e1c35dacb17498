#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace upsim {

/**
 * The device side of a pseudo-terminal: the application opens the slave (/dev/pts/N) as its serial port, we read
 * and write the master. The slave is raw (no echo, CR stays CR) and we keep a slave descriptor of our own open, so
 * the application can close and reopen its side between sessions without the master seeing a hang-up.
 */
class PtyPort : public QObject
{
    Q_OBJECT

public:
    explicit PtyPort(QObject *parent = nullptr);
    ~PtyPort() override;

    /** Opens a new pty; false with `error` set when the system refuses. */
    bool open(QString *error);
    /** Closes both sides: whoever has the slave open sees the line go away. */
    void close();

    [[nodiscard]] bool isOpen() const { return m_master >= 0; }
    [[nodiscard]] const QString &slaveName() const { return m_slaveName; }

    /** Writes to the line now. What the line cannot take (nobody reading for long) is dropped, as on a wire. */
    void write(const QByteArray &bytes);

signals:
    void dataReceived(const QByteArray &bytes);

private:
    void readAvailable();
    bool reopenKeeper();

    int m_master = -1;
    int m_slaveKeeper = -1;
    QString m_slaveName;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_recover; // after an unexpected hang-up, retries calmly instead of spinning on a readable master
};

} // namespace upsim
