#pragma once

#include <QString>

#include <QCoroTask>

/** A verified link to the UPS: every exchange goes through its request queue. */
class SerialService
{
public:
    virtual ~SerialService() = default;

    /** Queues `command`, waits for its turn, sends it and returns the reply. */
    [[nodiscard]] virtual QCoro::Task<QString> sendAndRead(QString command) = 0;
    /** Queues `command` and returns at once; only a full queue is reported (StateError). */
    virtual void send(QString command) = 0;
    /** A reply did not fit its command: the next exchange first drops what the line still holds. */
    virtual void resync() = 0;
    /** Closes the port. */
    virtual void dispose() = 0;
};
