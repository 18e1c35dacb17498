#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

class AddEventsAndFailuresToDatabaseService;
class BaseEvent;
class GetStatusService;

/** Turns an action and its outcome into one row of the events-and-failures history. */
class EventsAndFailuresSavingHandlerService
{
public:
    virtual ~EventsAndFailuresSavingHandlerService() = default;
    [[nodiscard]] virtual QCoro::Task<> save(std::shared_ptr<BaseEvent> event, QString alertDescription,
                                             bool isFailure) = 0;
};

class EventsAndFailuresSavingHandlerServiceImpl final : public EventsAndFailuresSavingHandlerService
{
public:
    EventsAndFailuresSavingHandlerServiceImpl(std::shared_ptr<AddEventsAndFailuresToDatabaseService> add,
                                              std::shared_ptr<GetStatusService> status)
        : m_add(std::move(add)), m_status(std::move(status))
    {
    }

    /** A beeper action records the state it leads to ("Ativo"/"Desativo"), read from the status before it acts. */
    [[nodiscard]] QCoro::Task<> save(std::shared_ptr<BaseEvent> event, QString alertDescription,
                                     bool isFailure) override;

private:
    std::shared_ptr<AddEventsAndFailuresToDatabaseService> m_add;
    std::shared_ptr<GetStatusService> m_status;
};
