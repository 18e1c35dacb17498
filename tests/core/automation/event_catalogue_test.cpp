#include "core/models/event.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    EventType type;
    const char *name;
    const char16_t *description;
    const char16_t *alertDescription;
    const char16_t *title;
    bool isFailure;
    bool showPopup;
    const char16_t *primary; // nullptr: none
    const char16_t *secondary;
};

QString q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The catalogue in its order: position, stored name and the fixed texts.
const Row kRows[] = {
    {EventType::criticalFailure, "criticalFailure", u"Atualização em tempo real", u"Falha crítica", u"Falha critíca!", true, true, nullptr, nullptr},
    {EventType::gridFailure, "gridFailure", u"Atualização em tempo real", u"Falha na rede elétrica", u"Falha na rede elétrica!", true, true, nullptr, nullptr},
    {EventType::gridReestablished, "gridReestablished", u"Atualização em tempo real", u"Rede elétrica reestabelecida", u"Rede elétrica reestabelecida", false, true, nullptr, nullptr},
    {EventType::inputVoltage, "inputVoltage", u"Atualização em tempo real", u"Tensão de entrada (_VAC)", u"Tensão de entrada fora dos limites!", true, true, nullptr, nullptr},
    {EventType::frequency, "frequency", u"Atualização em tempo real", u"Frequência de entrada (_ Hz)", u"Frequência de entrada fora dos limites", true, true, nullptr, nullptr},
    {EventType::power, "power", u"Atualização em tempo real", u"Potência de saída (_%)", u"Potência de saída elevada!", true, true, nullptr, nullptr},
    {EventType::temperature, "temperature", u"Atualização em tempo real", u"Temperatura (_C°)", u"Temperatura elevada!", true, true, nullptr, nullptr},
    {EventType::overload, "overload", u"Atualização em tempo real", u"Sobrecarga", u"Sobrecarga", true, true, nullptr, nullptr},
    {EventType::shutdownInitiated, "shutdownInitiated", u"Shutdown", u"Shutdown iniciado", u"Shutdown iniciado", false, true, nullptr, nullptr},
    {EventType::shutdownSuspended, "shutdownSuspended", u"Shutdown", u"Shutdown não executado", u"Shutdown interrompido", false, true, nullptr, nullptr},
    {EventType::lowBattery, "lowBattery", u"Atualização em tempo real", u"Bateria (_%)", u"Carga da bateria baixa", true, true, nullptr, nullptr},
    {EventType::outOfBattery, "outOfBattery", u"Atualização em tempo real", u"Bateria descarregada", u"Bateria será completamente descarregada!", true, true, nullptr, nullptr},
    {EventType::batteryRecovered, "batteryRecovered", u"", u"", u"A carga da bateria foi totalmente reestabelecida", false, true, nullptr, nullptr},
    {EventType::quickTestSuccess, "quickTestSuccess", u"Teste bateria (10s)", u"Evento ok", u"Evento concluído!", false, true, nullptr, nullptr},
    {EventType::quickTestCanceled, "quickTestCanceled", u"Teste bateria (10s)", u"Evento cancelado", u"Evento cancelado manualmente", false, true, nullptr, nullptr},
    {EventType::quickTestFailed, "quickTestFailed", u"Teste bateria (10s)", u"Falha no evento", u"Falha na execução do evento!", true, true, nullptr, nullptr},
    {EventType::testSuccess, "testSuccess", u"Teste bateria (_m)", u"Evento ok", u"Evento concluído!", false, true, nullptr, nullptr},
    {EventType::testCanceled, "testCanceled", u"Teste bateria (_m)", u"Evento cancelado", u"Evento cancelado manualmente", false, true, nullptr, nullptr},
    {EventType::testFailed, "testFailed", u"Teste bateria (_m)", u"Falha no evento", u"Falha na execução do evento!", true, true, nullptr, nullptr},
    {EventType::lowBatteryTestSuccess, "lowBatteryTestSuccess", u"Teste bateria (Autonomia Baixa)", u"Evento ok", u"Evento concluído!", false, true, nullptr, nullptr},
    {EventType::lowBatteryTestCanceled, "lowBatteryTestCanceled", u"Teste bateria (Autonomia Baixa)", u"Evento cancelado", u"Evento cancelado manualmente", false, true, nullptr, nullptr},
    {EventType::lowBatteryTestFailed, "lowBatteryTestFailed", u"Teste bateria (Autonomia Baixa)", u"Falha no evento", u"Falha na execução do evento!", true, true, nullptr, nullptr},
    {EventType::unknownTestResult, "unknownTestResult", u"", u"Nenhum", u"Um evento não foi registrado adequadamente!", true, true, u"Ver na Listagem", u"Ok"},
    {EventType::changeBatteryWarning, "changeBatteryWarning", u"Atualização em tempo real", u"Tensão de entrada (_VAC)", u"Aviso de troca de bateria", false, true, nullptr, nullptr},
    {EventType::webConnection, "webConnection", u"Atualização em tempo real", u"Desconectado (Internet)", u"Sem conexão com a internet", true, true, nullptr, nullptr},
    {EventType::upsConnection, "upsConnection", u"Atualização em tempo real", u"Tensão de entrada (_VAC)", u"Sem conexão com o UPS", true, true, nullptr, nullptr},
    {EventType::blockedEvent, "blockedEvent", u"_", u"Evento não executado", u"Evento não executado!", true, true, nullptr, nullptr},
    {EventType::shutdownPC, "shutdownPC", u"Desligar PC", u"Evento acionado", u"Evento de desligamento acionado!", false, true, u"Cancelar evento", nullptr},
    {EventType::shutdownPCandUPS, "shutdownPCandUPS", u"Desligar PC + UPS", u"Evento acionado", u"Evento de desligamento acionado!", false, true, u"Cancelar evento", nullptr},
    {EventType::shutdownPCandRestartUPS, "shutdownPCandRestartUPS", u"Desligar PC + Reiniciar UPS", u"Evento acionado", u"Evento de desligamento acionado!", false, true, u"Cancelar evento", nullptr},
    {EventType::shutdownUPS, "shutdownUPS", u"Desligar UPS", u"Evento acionado", u"Evento de desligamento acionado!", false, true, u"Cancelar evento", nullptr},
    {EventType::restartUPS, "restartUPS", u"Reiniciar UPS", u"Evento acionado", u"Evento de desligamento acionado!", false, true, u"Cancelar evento", nullptr},
    {EventType::shutdownCanceled, "shutdownCanceled", u"", u"Evento cancelado", u"Evento cancelado!", false, true, nullptr, nullptr},
    {EventType::beepActivated, "beepActivated", u"Bipe", u"Desativo", u"", false, false, nullptr, nullptr},
    {EventType::beepDeactivated, "beepDeactivated", u"Bipe", u"Ativo", u"", false, false, nullptr, nullptr},
};

} // namespace

TEST(EventCatalogue, EveryValueInOrderWithItsTextsAndName)
{
    const auto &all = EventTypes::all();
    ASSERT_EQ(all.size(), static_cast<qsizetype>(std::size(kRows)));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Row &row = kRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(all[i], row.type);
        EXPECT_EQ(static_cast<int>(row.type), i);
        EXPECT_EQ(EventTypes::name(row.type), QLatin1String(row.name));
        EXPECT_EQ(EventTypes::fromName(QLatin1String(row.name)), row.type);
        EXPECT_EQ(EventTypes::description(row.type), q(row.description));
        EXPECT_EQ(EventTypes::alertDescription(row.type), q(row.alertDescription));
        EXPECT_EQ(EventTypes::title(row.type), q(row.title));
        EXPECT_EQ(EventTypes::isFailure(row.type), row.isFailure);
        EXPECT_EQ(EventTypes::showPopup(row.type), row.showPopup);
        EXPECT_EQ(EventTypes::primaryButtonLabel(row.type),
                  row.primary ? std::optional<QString>(q(row.primary)) : std::nullopt);
        EXPECT_EQ(EventTypes::secondaryButtonLabel(row.type),
                  row.secondary ? std::optional<QString>(q(row.secondary)) : std::nullopt);
        // Only the two beeper values go without a message.
        EXPECT_EQ(EventTypes::notificationMessage(row.type).isEmpty(),
                  row.type == EventType::beepActivated || row.type == EventType::beepDeactivated);
    }
}

TEST(EventCatalogue, NamesResolveExactlyOrNotAtAll)
{
    EXPECT_EQ(EventTypes::fromName(QStringLiteral("GridFailure")), std::nullopt);
    EXPECT_EQ(EventTypes::fromName(QStringLiteral("gridFailure ")), std::nullopt);
    EXPECT_EQ(EventTypes::fromName(QString()), std::nullopt);
}

TEST(EventCatalogue, PlaceholdersAreFilledOnlyWithAValue)
{
    EXPECT_EQ(EventTypes::getDescription(EventType::testSuccess, QStringLiteral("5")), QStringLiteral("Teste bateria (5m)"));
    EXPECT_EQ(EventTypes::getDescription(EventType::testSuccess), QStringLiteral("Teste bateria (_m)"));
    EXPECT_EQ(EventTypes::getNotificationMessage(EventType::testCanceled, QStringLiteral("5")),
              QStringLiteral("O evento de Testar bateria por 5 minutos foi cancelado."));
    EXPECT_EQ(EventTypes::getAlertDescription(EventType::temperature, QStringLiteral("96")),
              QString::fromUtf16(u"Temperatura (96C°)"));

    // The whole value goes in, blanks and slashes included; a value's own "_" is not filled again.
    const QString value = QStringLiteral("Desligar PC + Reiniciar UPS / 14/12 _x");
    EXPECT_EQ(EventTypes::getNotificationMessage(EventType::blockedEvent, value),
              QStringLiteral("O evento ") + value
                  + QStringLiteral(" não foi executado pois o shutdown estava ativo ou outro evento já estava em andamento."));
    EXPECT_EQ(EventTypes::getDescription(EventType::blockedEvent, value), value);

    // Every "_" of the text is replaced.
    EXPECT_EQ(EventTypes::getNotificationMessage(EventType::changeBatteryWarning, QStringLiteral("12")),
              QString::fromUtf16(u"Já se passaram 121212 meses de uso do UPS. Recomendamos que seja realizada a troca "
                                 u"da bateria para prevenir possíveis falhas."));

    const Event event(EventType::shutdownInitiated, QStringLiteral("2:00"));
    EXPECT_TRUE(event.notificationMessage().startsWith(QStringLiteral("Daqui 2:00 minutos")));
    EXPECT_FALSE(event.isFailure());
}

TEST(EventCatalogue, ScheduleEventsAndFrequencies)
{
    struct ActionRow {
        ScheduleEvent event;
        const char *name;
        const char16_t *description;
    };
    const ActionRow actions[] = {
        {ScheduleEvent::quickTest, "quickTest", u"Teste bateria (10s)"},
        {ScheduleEvent::minutesTest, "minutesTest", u"Teste bateria (_m)"},
        {ScheduleEvent::lowBatteryTest, "lowBatteryTest", u"Teste bateria (autonomia baixa)"},
        {ScheduleEvent::shutdownPC, "shutdownPC", u"Desligar PC"},
        {ScheduleEvent::shutdownUPS, "shutdownUPS", u"Desligar UPS"},
        {ScheduleEvent::restartUPS, "restartUPS", u"Reiniciar UPS"},
        {ScheduleEvent::shutdownPCAndNobreak, "shutdownPCAndNobreak", u"Desligar PC + UPS"},
        {ScheduleEvent::shutdownPCAndRestartNobreak, "shutdownPCAndRestartNobreak", u"Desligar PC + Reiniciar UPS"},
        {ScheduleEvent::enableBeep, "enableBeep", u"Bipe"},
        {ScheduleEvent::disableBeep, "disableBeep", u"Bipe"},
        {ScheduleEvent::cancel, "cancel", u"Evento cancelado"},
    };
    ASSERT_EQ(ScheduleEvents::all().size(), static_cast<qsizetype>(std::size(actions)));
    for (qsizetype i = 0; i < ScheduleEvents::all().size(); ++i) {
        SCOPED_TRACE(actions[i].name);
        EXPECT_EQ(ScheduleEvents::all()[i], actions[i].event);
        EXPECT_EQ(ScheduleEvents::name(actions[i].event), QLatin1String(actions[i].name));
        EXPECT_EQ(ScheduleEvents::fromName(QLatin1String(actions[i].name)), actions[i].event);
        EXPECT_EQ(ScheduleEvents::description(actions[i].event), q(actions[i].description));
    }
    EXPECT_EQ(ScheduleEvents::getDescription(ScheduleEvent::minutesTest, QStringLiteral("15")),
              QStringLiteral("Teste bateria (15m)"));

    const std::pair<ScheduleFrequency, const char16_t *> frequencies[] = {
        {ScheduleFrequency::immediately, u"Imediatamente"}, {ScheduleFrequency::once, u"Uma vez"},
        {ScheduleFrequency::daily, u"Diariamente"},         {ScheduleFrequency::weekly, u"Semanalmente"},
        {ScheduleFrequency::monthly, u"Mensalmente"},
    };
    ASSERT_EQ(ScheduleFrequencies::all().size(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
        EXPECT_EQ(ScheduleFrequencies::all()[i], frequencies[i].first);
        EXPECT_EQ(ScheduleFrequencies::label(frequencies[i].first), q(frequencies[i].second));
        EXPECT_EQ(ScheduleFrequencies::fromLabel(q(frequencies[i].second)), frequencies[i].first);
        EXPECT_EQ(ScheduleFrequencies::fromName(ScheduleFrequencies::name(frequencies[i].first)), frequencies[i].first);
    }
    EXPECT_EQ(ScheduleFrequencies::fromLabel(QStringLiteral("Sempre")), std::nullopt);
}
