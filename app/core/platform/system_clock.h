#pragma once

#include "clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <unordered_map>

/** The real clock: the system's local time and precise Qt timers on the thread that owns it. */
class SystemClock final : public QObject, public Clock
{
    Q_OBJECT

public:
    explicit SystemClock(QObject *parent = nullptr);
    ~SystemClock() override;

    [[nodiscard]] QDateTime now() const override;
    TimerId singleShot(Duration delay, QObject *context, std::function<void()> fn) override;
    TimerId periodic(Duration interval, QObject *context, std::function<void()> fn) override;
    void cancel(TimerId id) override;

private:
    TimerId start(Duration interval, bool once, QObject *context, std::function<void()> fn);

    TimerId m_lastId = 0;
    std::unordered_map<TimerId, QPointer<QTimer>> m_timers;
};
