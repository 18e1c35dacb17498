/*
 * Keeps one table of the nine alert categories and answers every AlertCategories lookup from it.
 * Each row has a stored name and a title, plus either a list of sub-alert labels with their event
 * types or a single event type. Lookups by category index the table by the enum value, so the rows
 * must stay in enum order. fromName scans the rows instead.
 */
#include "alert_category.h"

namespace {

struct Row {
    AlertCategory category;
    const char *name;
    const char *title;
    QList<std::pair<const char *, EventType>> subAlerts;
    // Set only on rows whose subAlerts list is empty; eventTypes and isSingleEvent both test this
    // field.
    std::optional<EventType> single;
};

const QList<Row> &rows()
{
    // A function-local static, built once on first use and shared by every lookup.
    static const QList<Row> table{
        {AlertCategory::powerGrid, "powerGrid", "Rede elétrica",
         {{"Falha na rede elétrica", EventType::gridFailure},
          {"Rede elétrica reestabelecida", EventType::gridReestablished},
          {"Tensão de entrada fora dos limites", EventType::inputVoltage},
          {"Frequência de entrada fora dos limites", EventType::frequency},
          {"Potência de saída elevada", EventType::power},
          {"Sobrecarga", EventType::overload}},
         std::nullopt},
        {AlertCategory::shutdown, "shutdown", "Shutdown",
         {{"Shutdown iniciado", EventType::shutdownInitiated}, {"Shutdown interrompido", EventType::shutdownSuspended}},
         std::nullopt},
        {AlertCategory::battery, "battery", "Carga da bateria",
         {{"Carga da bateria recuperada", EventType::batteryRecovered},
          {"Carga da bateria baixa", EventType::lowBattery},
          {"Bateria descarregada", EventType::outOfBattery}},
         std::nullopt},
        {AlertCategory::quickTest, "quickTest", "Teste de bateria de 10 segundos",
         {{"Sucesso no teste de bateria por 10 segundos", EventType::quickTestSuccess},
          {"Teste de bateria por 10 segundos cancelado", EventType::quickTestCanceled},
          {"Falha no teste de bateria por 10 segundos", EventType::quickTestFailed}},
         std::nullopt},
        {AlertCategory::test, "test", "Teste de bateria em minutos",
         {{"Sucesso no teste de bateria em minutos", EventType::testSuccess},
          {"Teste de bateria em minutos cancelado", EventType::testCanceled},
          {"Falha no teste de bateria em minutos", EventType::testFailed}},
         std::nullopt},
        {AlertCategory::lowBatteryTest, "lowBatteryTest", "Teste de bateria até autonomia baixa",
         {{"Sucesso no teste de bateria até autonomia baixa", EventType::lowBatteryTestSuccess},
          {"Teste de bateria até autonomia baixa cancelado", EventType::lowBatteryTestCanceled},
          {"Falha no teste de bateria até autonomia baixa", EventType::lowBatteryTestFailed}},
         std::nullopt},
        {AlertCategory::changeBatteryWarning, "changeBatteryWarning", "Aviso de troca de bateria", {},
         EventType::changeBatteryWarning},
        {AlertCategory::temperature, "temperature", "Temperatura elevada", {}, EventType::temperature},
        {AlertCategory::blockedEvent, "blockedEvent", "Evento não executado", {}, EventType::blockedEvent},
    };
    return table;
}

const Row &row(AlertCategory category)
{
    // The enum value is the row index, so row i must hold category i and the category must fall
    // within the nine rows.
    return rows().at(static_cast<qsizetype>(category));
}

} // namespace

namespace AlertCategories {

const QList<AlertCategory> &all()
{
    // Built from the table, so the list follows table order, which is also the enum order.
    static const QList<AlertCategory> values = [] {
        QList<AlertCategory> list;
        for (const Row &r : rows()) {
            list.append(r.category);
        }
        return list;
    }();
    return values;
}

QString name(AlertCategory category)
{
    return QString::fromLatin1(row(category).name);
}

std::optional<AlertCategory> fromName(const QString &name)
{
    // Exact, case-sensitive match against the stored names; an unknown or empty name gives
    // nullopt.
    for (const Row &r : rows()) {
        if (name == QLatin1String(r.name)) {
            return r.category;
        }
    }
    return std::nullopt;
}

QString title(AlertCategory category)
{
    // Titles and sub-alert labels carry accented text and are decoded as UTF-8; the plain names
    // are read as Latin-1.
    return QString::fromUtf8(row(category).title);
}

QList<EventType> eventTypes(AlertCategory category)
{
    const Row &r = row(category);
    // A single-event category answers with its one type. The others list their sub-alert types in
    // label order; for example, shutdown gives shutdownInitiated and then shutdownSuspended.
    if (r.single) {
        return {*r.single};
    }
    QList<EventType> types;
    for (const auto &[label, type] : r.subAlerts) {
        types.append(type);
    }
    return types;
}

QStringList subAlertTitles(AlertCategory category)
{
    QStringList titles;
    // Single-event rows have no sub-alerts, so they yield an empty list.
    for (const auto &[label, type] : row(category).subAlerts) {
        titles.append(QString::fromUtf8(label));
    }
    return titles;
}

bool isSingleEvent(AlertCategory category)
{
    return row(category).single.has_value();
}

} // namespace AlertCategories
