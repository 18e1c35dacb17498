#pragma once

#include "core/data/services/local_storage/i_storage_observer.h"

#include <functional>
#include <ostream>
#include <vector>

/** One `onUpdate` as a recording observer saw it. */
struct ObservedWrite {
    QString observer;
    QString key;
    QVariant value;

    bool operator==(const ObservedWrite &) const = default;
};

/** Appends every write it is told of to a log shared by several observers, so that the order shows. */
class RecordingObserver : public IStorageObserver
{
public:
    RecordingObserver(QString name, QStringList keys, std::vector<ObservedWrite> &log)
        : IStorageObserver(std::move(keys)), m_name(std::move(name)), m_log(log)
    {
    }

    void onUpdate(const QString &key, const QVariant &value) override
    {
        m_log.push_back({m_name, key, value});
        if (whenTold) {
            whenTold();
        }
    }

    /** Extra behaviour on each call (breaking a rule, throwing). */
    std::function<void()> whenTold;

private:
    QString m_name;
    std::vector<ObservedWrite> &m_log;
};

inline void PrintTo(const ObservedWrite &write, std::ostream *os)
{
    QString value = write.value.toString();
    if (!write.value.isValid()) {
        value = QStringLiteral("none");
    } else if (write.value.typeId() == QMetaType::QStringList) {
        value = QLatin1Char('[') + write.value.toStringList().join(u',') + u']';
    }
    *os << write.observer.toStdString() << ':' << write.key.toStdString() << '=' << value.toStdString();
}
