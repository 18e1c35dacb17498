/*
 * Loads and saves one channel's alert selection in LocalStorage under the keys it is given.
 * Loading reads the selected names and the nine JSON tick arrays and rebuilds both columns,
 * placing each category by whether its name was stored; with no ticks stored it returns the
 * defaults. Saving writes the ticks of every category, the names of the selected alerts and the
 * event type names the channel sends. The three writes run either together or one after another,
 * according to writeTogether.
 */
#include "alert_selection_services.h"

#include "alerts_builder.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/models/errors.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Accepts only a JSON array of booleans and names the key in any error. "[true, false]" gives
// {true, false}, while "[1]" or malformed text throws.
QList<bool> decodeFlags(const QString &text, const char *key)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        throw InvalidArgumentError(QString::fromLatin1(key), QStringLiteral("a tick list is not a JSON array"));
    }
    QList<bool> flags;
    for (const QJsonValue &value : document.array()) {
        if (!value.isBool()) {
            throw InvalidArgumentError(QString::fromLatin1(key), QStringLiteral("a tick is not a boolean"));
        }
        flags.append(value.toBool());
    }
    return flags;
}

} // namespace

LoadAlertSelectionService::LoadAlertSelectionService(std::shared_ptr<LocalStorage> storage, AlertSelectionKeys keys)
    : m_storage(std::move(storage)), m_keys(keys)
{
}

QCoro::Task<AlertSelection> LoadAlertSelectionService::call()
{
    // Missing names are allowed and only mean that nothing is selected.
    const std::optional<QStringList> names = co_await m_storage->getList(QString::fromLatin1(m_keys.names));
    const std::optional<QStringList> stored = co_await m_storage->getList(QString::fromLatin1(m_keys.flags));
    // No stored ticks means first use, whatever the names key holds.
    if (!stored) {
        co_return AlertSelection::defaults();
    }
    const QList<AlertCategory> &categories = AlertCategories::all();
    // Needs exactly one tick list per category, read in category order; any other count throws.
    if (stored->size() != categories.size()) {
        throw InvalidArgumentError(QString::fromLatin1(m_keys.flags), QStringLiteral("not one tick list per alert"));
    }
    // Both columns start as placeholders; each category then fills its slot in exactly one of
    // them.
    AlertSelection selection{AlertsBuilder::placeholder(), AlertsBuilder::placeholder()};
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const AlertCategory category = categories.at(i);
        BaseAlert alert = AlertsBuilder::build(category, decodeFlags(stored->at(i), m_keys.flags));
        if (names && names->contains(AlertCategories::name(category))) {
            selection.selected[i] = std::move(alert);
        } else {
            selection.available[i] = std::move(alert);
        }
    }
    co_return selection;
}

SaveAlertSelectionService::SaveAlertSelectionService(std::shared_ptr<LocalStorage> storage, AlertSelectionKeys keys)
    : m_storage(std::move(storage)), m_keys(keys)
{
}

QString SaveAlertSelectionService::flagsText(const QList<bool> &flags)
{
    QStringList items;
    for (bool flag : flags) {
        items.append(flag ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QStringList SaveAlertSelectionService::eventTypeNames(const QList<BaseAlert> &selected)
{
    QStringList names;
    for (const BaseAlert &alert : selected) {
        if (alert.isPlaceholder()) {
            continue;
        }
        // A single-event category sends its one type regardless of ticks; the others send only
        // their ticked sub-alerts.
        if (AlertCategories::isSingleEvent(*alert.category())) {
            names.append(EventTypes::name(AlertCategories::eventTypes(*alert.category()).constFirst()));
            continue;
        }
        for (const SubAlertModel &subAlert : alert.subAlerts()) {
            if (subAlert.isSelected) {
                names.append(EventTypes::name(subAlert.eventType));
            }
        }
    }
    return names;
}

QCoro::Task<> SaveAlertSelectionService::call(QList<BaseAlert> available, QList<BaseAlert> selected)
{
    const QList<BaseAlert> both = available + selected;
    QStringList flagTexts;
    for (AlertCategory category : AlertCategories::all()) {
        // Starts from the flags of an alert built from no ticks, so a category missing from both
        // columns still gets a list. The first alert of that category found in either column
        // replaces it.
        QList<bool> flags = AlertsBuilder::build(category, {}).flags();
        for (const BaseAlert &alert : both) {
            if (alert.category() == category) {
                flags = alert.flags();
                break;
            }
        }
        // One entry per category in catalogue order, which is the order the loader reads back.
        flagTexts.append(flagsText(flags));
    }
    QStringList names;
    for (const BaseAlert &alert : selected) {
        if (!alert.isPlaceholder()) {
            names.append(alert.name());
        }
    }
    const QStringList fields = eventTypeNames(selected);

    // All three tasks are created before any is awaited, so the writes are issued together; the
    // awaits still complete in order.
    if (m_keys.writeTogether) {
        QCoro::Task<> writeFlags = m_storage->setList(QString::fromLatin1(m_keys.flags), flagTexts);
        QCoro::Task<> writeNames = m_storage->setList(QString::fromLatin1(m_keys.names), names);
        QCoro::Task<> writeFields = m_storage->setList(QString::fromLatin1(m_keys.fields), fields);
        co_await writeFlags;
        co_await writeNames;
        co_await writeFields;
    } else {
        // Each write here waits for the previous one to finish before the next is issued.
        co_await m_storage->setList(QString::fromLatin1(m_keys.flags), flagTexts);
        co_await m_storage->setList(QString::fromLatin1(m_keys.names), names);
        co_await m_storage->setList(QString::fromLatin1(m_keys.fields), fields);
    }
}
