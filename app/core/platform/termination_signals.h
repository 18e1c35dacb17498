#pragma once

#include <QObject>

/**
 * Turns SIGTERM and SIGINT (console close and Ctrl+C on Windows) into a normal `quit()` of the event loop, so the
 * registry is released and every file is closed properly when the application is asked to end.
 */
class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();
};
