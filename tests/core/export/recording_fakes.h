/*
 * Test doubles for the recording tests: a fixed time zone, a parser for local times in it, and a
 * saving transaction that records each call. The transaction reads its time from the same clock
 * the scheduler drives, so each recorded time is the virtual instant at which that save ran.
 */
#pragma once

#include "support/link_fakes.h"

#include "core/data/services/schedule_status_saving/status_saving_transaction.h"
#include "core/platform/clock.h"

#include <QDateTime>
#include <QMetaObject>
#include <QTimeZone>

#include <memory>
#include <vector>

inline const QTimeZone kZone("America/Sao_Paulo");

/** A local time of the tests' zone, from "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss.zzz". */
inline QDateTime local(const QString &text)
{
    /* Text longer than 19 characters, the length of the plain pattern, is read with milliseconds;
       "2025-03-31 10:00:00.300" has 23. setTimeZone then places the same wall time in kZone. */
    QDateTime t = QDateTime::fromString(text, text.size() > 19 ? "yyyy-MM-dd HH:mm:ss.zzz" : "yyyy-MM-dd HH:mm:ss");
    t.setTimeZone(kZone);
    return t;
}

/** Records each save with the clock's time and answers with a fresh row id. */
class FakeSavingTransaction final : public StatusSavingTransaction
{
public:
    explicit FakeSavingTransaction(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {}

    struct Save {
        QString at;
        StatusModel status;
        QString limitDate;
    };
    std::vector<Save> saves;
    bool failing = false;

    [[nodiscard]] QStringList times() const
    {
        QStringList list;
        for (const Save &s : saves) {
            list << s.at;
        }
        return list;
    }

    QCoro::Task<StatusModel> call(StatusModel status, QString limitDate) override
    {
        if (failing) {
            throw std::runtime_error("disk I/O error");
        }
        /* Times keep whole seconds only, so two saves within one second record the same text. */
        saves.push_back({m_clock->now().toString("HH:mm:ss"), status, limitDate});
        /* Ids count the recorded saves from 1, so the nth successful save gets id n; a failing
           call throws above and uses no id. */
        status.id = static_cast<qint64>(saves.size());
        co_return status;
    }

private:
    std::shared_ptr<Clock> m_clock;
};
