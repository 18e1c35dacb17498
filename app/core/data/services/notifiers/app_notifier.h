#pragma once

#include "core/data/services/notifiers/i_notifier.h"

#include <QObject>

#include <exception>

/**
 * The in-application channel: every event it is sent and every delivery error of the other channels is broadcast
 * to the current listeners (the application shell turns them into popups). Nothing is replayed.
 */
class AppNotifier final : public QObject, public INotifier
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] NotificationType type() const override { return NotificationType::app; }
    [[nodiscard]] QCoro::Task<> send(Event event) override;

    /** Publishes a channel's error (an exception of the channel's error family) on the error stream. */
    void addError(std::exception_ptr error);

signals:
    void eventPublished(const Event &event);
    void errorPublished(const std::exception_ptr &error);
};
