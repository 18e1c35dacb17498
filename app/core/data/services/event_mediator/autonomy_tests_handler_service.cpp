/*
 * Formats elapsed times and stores autonomy test records, publishing each row as the database
 * returns it.
 */
#include "autonomy_tests_handler_service.h"

#include "core/data/services/autonomy_test/autonomy_test_database_services.h"

#include <QPointer>

// Negative input counts as zero, and hours do not wrap, so 90000 gives "25:00:00".
QString getElapsedTime(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<> AutonomyTestsHandlerServiceImpl::save(QString testPerformed, QString duration)
{
    QPointer<AutonomyTestsHandlerServiceImpl> self(this);
    AutonomyTestModel model;
    model.testPerformed = testPerformed;
    model.duration = duration;
    auto insert = m_add->call(model);
    const AutonomyTestModel stored = co_await insert;
    // Skipped if the service was destroyed while the insert ran.
    if (self)
        emit recordSaved(stored);
}
