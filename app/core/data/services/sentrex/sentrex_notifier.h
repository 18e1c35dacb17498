#pragma once

#include "sentrex_event_sender_service_impl.h"

#include "core/data/services/notifiers/i_notifier.h"

#include <memory>

/** Reports each event to Sentrex through the event sender (which drops it while the connection is stopped). */
class SentrexNotifier final : public INotifier
{
public:
    explicit SentrexNotifier(std::shared_ptr<SentrexEventSenderServiceImpl> sender) : m_sender(std::move(sender)) {}

    [[nodiscard]] NotificationType type() const override { return NotificationType::sentrex; }
    [[nodiscard]] QCoro::Task<> send(Event event) override;

    /** The alarm's remark: indented title and message, as the Sentrex console lays them out. */
    [[nodiscard]] static QString remark(const Event &event);

private:
    std::shared_ptr<SentrexEventSenderServiceImpl> m_sender;
};
