/*
 * Stands in for a serial UPS link. A query records its command, then returns the next scripted
 * answer or throws the next scripted IoError. Commands are recorded, or refused when the queue is
 * marked full, while resync and dispose only count and flag.
 */
#pragma once

#include "core/data/services/serial/serial_service.h"
#include "core/models/errors.h"

#include <QStringList>

#include <deque>
#include <variant>

/** A UPS link that answers from a script and records what it was asked. */
class FakeLink final : public SerialService
{
public:
    using Outcome = std::variant<QString, IoError>;

    QCoro::Task<QString> sendAndRead(QString command) override
    {
        sent << command;
        if (answers.empty()) {
            /* An exhausted script acts like a closed port. The command was already recorded, so it
               still shows in `sent`. */
            throw IoError(QStringLiteral("Port is not open"));
        }
        Outcome next = answers.front();
        answers.pop_front();
        if (auto *error = std::get_if<IoError>(&next)) {
            throw *error;
        }
        co_return std::get<QString>(next);
    }
    void send(QString command) override
    {
        if (queueFull) {
            throw StateError(QStringLiteral("Max queue size reached!"));
        }
        sent << command;
    }
    void resync() override { ++resyncs; }
    void dispose() override { disposed = true; }

    std::deque<Outcome> answers;
    QStringList sent;
    bool queueFull = false;
    bool disposed = false;
    int resyncs = 0;
};
