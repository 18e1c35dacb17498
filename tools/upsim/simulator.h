#pragma once

#include "port_descriptor.h"
#include "pty_port.h"
#include "reply_queue.h"
#include "request_framer.h"
#include "ups_model.h"
#include "upsim_options.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace upsim {

/**
 * The running simulator: the device model on a published pseudo-terminal, its clock, and the scenario commands
 * that steer it.
 */
class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(const UpsimOptions &options, QObject *parent = nullptr);
    ~Simulator() override;

    /** Opens a new pty and publishes its descriptor; emits ready() when both are done. */
    bool connectPort(QString *error);
    /** Withdraws the descriptor and closes the pty, as if the cable were pulled. */
    void disconnectPort();

    /** Runs one scenario line; returns "ok", "error: <why>" or the state line, or nothing for a blank line. */
    [[nodiscard]] QString execute(const QString &line);
    /** The state in one line: port, line behaviour, device state, and the status reply last (q1=…). */
    [[nodiscard]] QString statusLine();

signals:
    void ready(const QString &port);
    void quitRequested();

private:
    [[nodiscard]] SimTime now() const;
    void onData(const QByteArray &bytes);
    void logEvents();

    UpsimOptions m_options;
    QElapsedTimer m_clock;
    UpsModel m_model;
    PtyPort m_port;
    PortDescriptor m_descriptor;
    RequestFramer m_framer;
    ReplyQueue m_replies;
    QTimer m_tick;
    bool m_silent = false;
    bool m_chunked = false;
};

} // namespace upsim
