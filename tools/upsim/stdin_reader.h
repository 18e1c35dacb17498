#pragma once

#include "line_input.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace upsim {

/** Scenario commands from standard input. Its end (a closed pipe, /dev/null) only stops the reading. */
class StdinReader : public QObject
{
    Q_OBJECT

public:
    explicit StdinReader(QObject *parent = nullptr);

signals:
    void lineReceived(const QString &line);

private:
    void readAvailable();
    void stop();

    QSocketNotifier *m_notifier = nullptr;
    LineInput m_input;
};

} // namespace upsim
