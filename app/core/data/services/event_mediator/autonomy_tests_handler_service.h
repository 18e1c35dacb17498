#pragma once

#include "core/models/history_records.h"

#include <QObject>

#include <QCoroTask>

#include <memory>

class AddAutonomyTestToDatabaseService;

/** Records the autonomy shown by a successful test and tells the listeners of each stored record. */
class AutonomyTestsHandlerService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AutonomyTestsHandlerService() override = default;

    /** Inserts the row, then publishes it as stored (with its id and time). */
    [[nodiscard]] virtual QCoro::Task<> save(QString testPerformed, QString duration) = 0;

signals:
    void recordSaved(const AutonomyTestModel &record);
};

class AutonomyTestsHandlerServiceImpl final : public AutonomyTestsHandlerService
{
    Q_OBJECT

public:
    explicit AutonomyTestsHandlerServiceImpl(std::shared_ptr<AddAutonomyTestToDatabaseService> add,
                                             QObject *parent = nullptr)
        : AutonomyTestsHandlerService(parent), m_add(std::move(add))
    {
    }

    [[nodiscard]] QCoro::Task<> save(QString testPerformed, QString duration) override;

private:
    std::shared_ptr<AddAutonomyTestToDatabaseService> m_add;
};

/** "HH:MM:SS" of a number of seconds: whole hours, then minutes and seconds within, each at least two digits. */
[[nodiscard]] QString getElapsedTime(qint64 seconds);
