/*
 * Polls the UPS for its status every second through a scheduler job and publishes each result, and
 * relays the link's connection changes to subscribers. The constructor schedules the job, and the
 * job starts poll. poll awaits one reading, stores it in m_latest and then emits it. close cancels
 * the job and sets m_closed, so a reply that arrives later is neither stored nor published. The
 * connection service forwards BriskoService::connectionChanged and gives each new subscriber the
 * current state through a queued call.
 */
#include "get_status_service_impl.h"

#include "core/data/services/brisko/brisko_service.h"
#include "core/platform/log_categories.h"

#include <QPointer>

GetStatusServiceImpl::GetStatusServiceImpl(std::shared_ptr<BriskoService> ups, std::shared_ptr<CronScheduler> scheduler,
                                           QObject *parent)
    : GetStatusService(parent), m_ups(std::move(ups)), m_scheduler(std::move(scheduler))
{
    if (!m_task) {
        // The job captures this. close, which the destructor calls, cancels the job so it cannot
        // run on a destroyed service.
        m_task = m_scheduler->schedule(*CronSchedule::parse(QStringLiteral("*/1 - - - - -")), [this]() -> QCoro::Task<> {
            (void)poll(); // not awaited: the next second polls again even if this reply is late
            co_return;
        });
    }
}

GetStatusServiceImpl::~GetStatusServiceImpl()
{
    close();
}

void GetStatusServiceImpl::close()
{
    m_closed = true;
    if (m_task) {
        m_scheduler->cancel(*m_task);
        m_task.reset();
    }
}

QCoro::Task<> GetStatusServiceImpl::poll()
{
    // The service can be destroyed while getStatus is awaited, so members are touched after the
    // await only while this pointer is still set.
    QPointer<GetStatusServiceImpl> self(this);
    std::optional<StatusModel> reading;
    bool republish = false;
    try {
        auto query = m_ups->getStatus();
        reading = co_await query;
    } catch (const UPSNotConnectedError &) {
        // A disconnected UPS clears the latest reading without publishing anything, so
        // latestStatus returns none until a later poll succeeds.
        if (self) {
            m_latest.reset();
        }
        co_return;
    } catch (const UPSResponseNotRecognizedError &) {
        // An unrecognized reply publishes the previous reading again (none if there was none),
        // after the closed check below.
        republish = true;
    } catch (const std::exception &e) {
        qCDebug(lcStatus) << "status poll failed:" << e.what();
        co_return;
    }
    // m_closed stops a reply that arrives after close from updating m_latest or emitting.
    if (!self || m_closed) {
        co_return;
    }
    if (republish) {
        emit statusPublished(m_latest);
        co_return;
    }
    // This point is reached only when no exception was caught, so reading holds the awaited value.
    m_latest = reading;
    qCDebug(lcReadings) << "status: input" << reading->inputVoltage << "V, output" << reading->outputVoltage << "V, load"
                        << reading->power << "%, battery" << reading->batteryVoltage << "V, bits" << reading->status;
    emit statusPublished(m_latest);
}

GetConnectionStateServiceImpl::GetConnectionStateServiceImpl(std::shared_ptr<BriskoService> ups, QObject *parent)
    : GetConnectionStateService(parent), m_ups(std::move(ups))
{
    connect(m_ups.get(), &BriskoService::connectionChanged, this, &GetConnectionStateService::connectionChanged);
}

bool GetConnectionStateServiceImpl::isConnected() const
{
    return m_ups->isConnected();
}

QMetaObject::Connection GetConnectionStateServiceImpl::subscribe(QObject *context, std::function<void(bool)> receiver)
{
    // Because of the context object, Qt drops this connection once context is destroyed.
    auto connection = connect(this, &GetConnectionStateService::connectionChanged, context, receiver);
    // Every subscriber learns the current state, not only the first: a screen opened later would otherwise wait
    // for the next change to know whether a UPS is there.
    QMetaObject::invokeMethod(
        context,
        [self = QPointer(this), receiver] {
            // The queued call is discarded if context is gone, and it does nothing if the service
            // itself was destroyed first.
            if (self) {
                receiver(self->isConnected());
            }
        },
        Qt::QueuedConnection);
    return connection;
}
