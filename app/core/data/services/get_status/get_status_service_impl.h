#pragma once

#include "get_status_service.h"

#include "core/platform/cron_scheduler.h"

#include <memory>

class BriskoService;

/**
 * Polls the UPS at every wall-clock second. A poll still waiting for its reply does not hold back the next one:
 * the link's queue keeps the exchanges in order, and a full queue counts as a failure of the link.
 */
class GetStatusServiceImpl final : public GetStatusService
{
    Q_OBJECT

public:
    GetStatusServiceImpl(std::shared_ptr<BriskoService> ups, std::shared_ptr<CronScheduler> scheduler,
                         QObject *parent = nullptr);
    ~GetStatusServiceImpl() override;

    [[nodiscard]] std::optional<StatusModel> latestStatus() const override { return m_latest; }
    void close() override;

private:
    QCoro::Task<> poll();

    std::shared_ptr<BriskoService> m_ups;
    std::shared_ptr<CronScheduler> m_scheduler;
    std::optional<CronScheduler::JobId> m_task;
    std::optional<StatusModel> m_latest;
    bool m_closed = false;
};

/** The UPS's connection state for screens and services. */
class GetConnectionStateServiceImpl final : public GetConnectionStateService
{
    Q_OBJECT

public:
    explicit GetConnectionStateServiceImpl(std::shared_ptr<BriskoService> ups, QObject *parent = nullptr);

    [[nodiscard]] bool isConnected() const override;
    QMetaObject::Connection subscribe(QObject *context, std::function<void(bool)> receiver) override;

private:
    std::shared_ptr<BriskoService> m_ups;
};
