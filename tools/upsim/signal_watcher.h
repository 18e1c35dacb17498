#pragma once

#include <QObject>

class QSocketNotifier;

namespace upsim {

/** Turns SIGTERM, SIGINT and SIGHUP into a Qt signal, so the simulator cleans up in the event loop. One per process. */
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace upsim
