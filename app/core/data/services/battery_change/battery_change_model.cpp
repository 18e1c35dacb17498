#include "battery_change_model.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

QString BatteryChangeModel::toJson() const
{
    const QJsonObject object{{QStringLiteral("lastChangeDate"), lastChangeDate.toMSecsSinceEpoch()},
                             {QStringLiteral("changeFrequency"), changeFrequency}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<BatteryChangeModel> BatteryChangeModel::fromJson(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue date = object.value(QStringLiteral("lastChangeDate"));
    const QJsonValue frequency = object.value(QStringLiteral("changeFrequency"));
    if (!date.isDouble() || !frequency.isDouble())
        return std::nullopt;
    // Milliseconds a JSON number holds exactly (below 2^53, some 285 000 years): anything larger is no date, and
    // converting it to an integer would be undefined.
    const double milliseconds = date.toDouble();
    if (!(std::abs(milliseconds) < 9.0e15))
        return std::nullopt;
    BatteryChangeModel model;
    model.lastChangeDate = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds));
    model.changeFrequency = frequency.toInt();
    return model;
}

QDateTime BatteryChangeModel::nextChangeDate() const
{
    // QDate::addMonths keeps the day when the month has it and takes the month's last day otherwise.
    QDateTime next = lastChangeDate;
    next.setDate(lastChangeDate.date().addMonths(changeFrequency));
    return next;
}
