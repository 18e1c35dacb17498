/*
 * fromStatus reduces a raw reading, the estimated battery charge and the internet flag to eight
 * values, each with a severity from a SeverityUtils rule fed the reading fields it depends on.
 * dashboardCards turns that model into eight card maps in a fixed screen order. toMap adds tooltip
 * keys only when a card has a message for its current severity. severityName gives the strings
 * views compare against.
 */
#include "ups_status_monitoring_model.h"

#include <QVariantMap>

#include <optional>

UpsStatusMonitoringModel UpsStatusMonitoringModel::fromStatus(const StatusModel &status, double batteryCharge,
                                                              bool internetConnected)
{
    UpsStatusMonitoringModel model;
    // The input voltage's severity also depends on whether the stabilizer is active and whether
    // the grid failed, not only on the voltage.
    model.inputVoltage = SeverityUtils::inputVoltage(status.isStabilizerActive(), status.gridFailure(), status.inputVoltage);
    model.outputVoltage = SeverityUtils::outputVoltage(status.outputVoltage);
    model.power = SeverityUtils::power(status.power);
    model.frequency = SeverityUtils::frequency(status.gridFailure(), status.frequency);
    // The charge comes from the estimate passed in, not from the reading; only the grid-or-not
    // flag comes from status.
    model.battery = SeverityUtils::battery(status.powerSource() == PowerSource::powerGrid, batteryCharge);
    model.temperature = SeverityUtils::temperature(status.temperature);
    model.internetConnected = SeverityUtils::internetConnected(internetConnected);
    // The shown power source is computed from the test flag, grid failure and input voltage rather
    // than taken from powerSource() used above.
    model.powerSource = SeverityUtils::powerSource(status.isTestInProgress(), status.gridFailure(), status.inputVoltage);
    return model;
}

// The switch has no default, so any value outside alert and danger reaches the final return and
// names itself "none".
QString severityName(Severity severity)
{
    switch (severity) {
    case Severity::alert: return QStringLiteral("alert");
    case Severity::danger: return QStringLiteral("danger");
    case Severity::none: break;
    }
    return QStringLiteral("none");
}

namespace {

// title is the large value text on the card. Each message is optional per severity, so a card with
// neither message never gets a tooltip.
struct Card {
    QString label;
    QString icon;
    QString unit;
    QString title;
    Severity severity;
    std::optional<QString> alertMessage;
    std::optional<QString> dangerMessage;
};

QVariantMap toMap(const Card &card)
{
    QVariantMap map{{QStringLiteral("label"), card.label},
                    {QStringLiteral("icon"), card.icon},
                    {QStringLiteral("unit"), card.unit},
                    {QStringLiteral("title"), card.title},
                    {QStringLiteral("severity"), severityName(card.severity)}};
    // Picks the message matching the severity: danger takes dangerMessage, alert takes
    // alertMessage, and none takes no message.
    const std::optional<QString> &message =
        card.severity == Severity::danger ? card.dangerMessage
                                          : (card.severity == Severity::alert ? card.alertMessage : std::nullopt);
    // For example, the output voltage card in danger has no dangerMessage, so its map carries
    // severity "danger" but no tooltip keys.
    if (message) {
        map.insert(QStringLiteral("tooltipTitle"),
                   card.severity == Severity::danger ? QStringLiteral("Perigo!") : QStringLiteral("Alerta!"));
        map.insert(QStringLiteral("tooltipMessage"), *message);
    }
    return map;
}

} // namespace

QVariantList dashboardCards(const UpsStatusMonitoringModel &m)
{
    // Values are shown as whole numbers, so 220 becomes "220" with no decimals.
    const auto number = [](int value) { return QString::number(value); };
    // These two flags choose the icon and the text for the internet card and the text for the
    // power source card.
    const bool online = m.internetConnected.value;
    const bool onBattery = m.powerSource.value == PowerSource::battery;
    // The array order is the screen order of the cards. The internet and power source cards have
    // an empty unit and no messages, so they never show a tooltip.
    const Card cards[] = {
        {QStringLiteral("Tensão de Entrada"), QStringLiteral("assets/icons/plug.svg"), QStringLiteral("VAC"),
         number(m.inputVoltage.value), m.inputVoltage.severity,
         QStringLiteral("A tensão de entrada está fora da variação ideal!"),
         QStringLiteral("Tensão de entrada fora dos limites. \nUPS operando em modo Bateria.")},
        {QStringLiteral("Tensão de Saída"), QStringLiteral("assets/icons/ups_voltage.svg"), QStringLiteral("VAC"),
         number(m.outputVoltage.value), m.outputVoltage.severity, std::nullopt, std::nullopt},
        {QStringLiteral("Potência de Saída"), QStringLiteral("assets/icons/ups_power.svg"), QStringLiteral("%"),
         number(m.power.value), m.power.severity,
         QStringLiteral("Potência de saída elevada. Evite conectar mais equipamentos no UPS."),
         QStringLiteral("Potência de saída elevada. Considere reduzir a quantidade de equipamentos conectados ao UPS.")},
        {QStringLiteral("Frequência de Entrada"), QStringLiteral("assets/icons/ups_frequency.svg"), QStringLiteral("Hz"),
         number(m.frequency.value), m.frequency.severity,
         QStringLiteral("A frequência de entrada está fora da variação ideal."),
         QStringLiteral("Frequência de entrada fora dos limites. UPS operando em modo Bateria.")},
        {QStringLiteral("Conexão à Internet"),
         online ? QStringLiteral("assets/icons/internet_connected.svg")
                : QStringLiteral("assets/icons/internet_not_connected.svg"),
         QString(), online ? QStringLiteral("Conectado") : QStringLiteral("Desconectado"), m.internetConnected.severity,
         std::nullopt, std::nullopt},
        {QStringLiteral("Temperatura"), QStringLiteral("assets/icons/temperature.svg"), QStringLiteral("°C"),
         number(m.temperature.value), m.temperature.severity,
         QStringLiteral("Temperatura elevada. Em alguns instantes, o UPS entrará em modo Proteção e desligará as "
                        "saídas."),
         QStringLiteral("Temperatura elevada. Verifique se as condições de instalação e ambiente estão de acordo com o "
                        "manual do usuário.")},
        {QStringLiteral("Carga da Bateria"), QStringLiteral("assets/icons/battery_charge.svg"), QStringLiteral("%"),
         number(m.battery.value), m.battery.severity,
         QStringLiteral("Bateria baixa. Considere salvar seus arquivos antes do fim da autonomia."),
         QStringLiteral("Fim de autonomia. Em alguns instantes, o UPS irá desligar automaticamente.")},
        {QStringLiteral("Fonte de Energia"), QStringLiteral("assets/icons/power_supply.svg"), QString(),
         onBattery ? QStringLiteral("Bateria") : QStringLiteral("Rede\nElétrica"), m.powerSource.severity,
         std::nullopt, std::nullopt},
    };
    QVariantList list;
    for (const Card &card : cards) {
        list.append(toMap(card));
    }
    return list;
}
