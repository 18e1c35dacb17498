/*
 * Holds the fixed catalogue of event kinds, scheduled actions and repeat frequencies, and maps
 * each between its enum value, its stored name and its display texts. Each event kind reads
 * everything from one table row picked by the enum's numeric value, so the table rows, enum
 * members and name strings must stay in the same order. Scheduled actions and frequencies use name
 * arrays indexed the same way. Texts containing "_" are completed by fill with an event's value,
 * and withSeverity turns a status reading into the watched event kinds with their values as text.
 */
#include "event.h"

#include <QHash>

#include <array>

namespace {

using Opt = std::optional<QString>;
// Texts shared by several rows below. kRealTime is the description of the live-reading rows; kOk,
// kCanceled and kFailed are the alert descriptions of the three test outcomes, with kDone,
// kCanceledManually and kFailedTitle as their titles.
constexpr auto kRealTime = u"Atualização em tempo real";
constexpr auto kOk = u"Evento ok";
constexpr auto kCanceled = u"Evento cancelado";
constexpr auto kFailed = u"Falha no evento";
constexpr auto kDone = u"Evento concluído!";
constexpr auto kCanceledManually = u"Evento cancelado manualmente";
constexpr auto kFailedTitle = u"Falha na execução do evento!";
constexpr auto kTriggered = u"Evento acionado";
constexpr auto kShutdownTitle = u"Evento de desligamento acionado!";
constexpr auto kCancelEvent = u"Cancelar evento";

// Turns a char16_t literal into a QString, reading up to the terminating null; the u"" literals
// keep accented text as UTF-16.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Built once; indexed by the enum's value, so the order here is the catalogue order.
const std::array<EventTypeInfo, 35> &table()
{
    // Each row holds, in order: stored name, description, alert description, title, notification
    // message, isFailure, primary and secondary button labels ({} meaning none) and showPopup. Row
    // i must describe EventType value i; for example info(EventType::gridFailure) reads row 1,
    // whose name is "gridFailure". Only unknownTestResult has a secondary label. Only it and the
    // five rows from shutdownPC to restartUPS have a primary label. The two beep rows are the only
    // ones with showPopup false, and a QString() field stays empty.
    static const std::array<EventTypeInfo, 35> infos = {{
        {"criticalFailure", s(kRealTime), s(u"Falha crítica"), s(u"Falha critíca!"),
         s(u"Detectamos uma falha crítica. Seu UPS desligou para proteção. Verifique a instalação e ligue o equipamento "
           u"novamente."),
         true, {}, {}, true},
        {"gridFailure", s(kRealTime), s(u"Falha na rede elétrica"), s(u"Falha na rede elétrica!"),
         s(u"O UPS detectou uma anomalia na rede elétrica e vai operar no modo Bateria até que a rede seja "
           u"normalizada."),
         true, {}, {}, true},
        {"gridReestablished", s(kRealTime), s(u"Rede elétrica reestabelecida"), s(u"Rede elétrica reestabelecida"),
         s(u"As baterias estão em processo de carregamento."), false, {}, {}, true},
        {"inputVoltage", s(kRealTime), s(u"Tensão de entrada (_VAC)"), s(u"Tensão de entrada fora dos limites!"),
         s(u"O UPS detectou uma anomalia na rede elétrica e vai operar no modo bateria até que a rede seja "
           u"normalizada."),
         true, {}, {}, true},
        {"frequency", s(kRealTime), s(u"Frequência de entrada (_ Hz)"), s(u"Frequência de entrada fora dos limites"),
         s(u"UPS operando em modo Bateria até que a frequência da rede elétrica retorne ao parâmetros aceitáveis."),
         true, {}, {}, true},
        {"power", s(kRealTime), s(u"Potência de saída (_%)"), s(u"Potência de saída elevada!"),
         s(u"Considere reduzir a quantidade de equipamentos conectados ao UPS para evitar o desligamento das saídas."),
         true, {}, {}, true},
        {"temperature", s(kRealTime), s(u"Temperatura (_C°)"), s(u"Temperatura elevada!"),
         s(u"Em alguns instantes, o UPS entrará em modo Proteção e será desligado. Verifique se o local de instalação "
           u"do UPS está adequado com as indicações do manual de usuário."),
         true, {}, {}, true},
        {"overload", s(kRealTime), s(u"Sobrecarga"), s(u"Sobrecarga"),
         s(u"A potência de saída ultrapassou os limites, as saídas do UPS serão desligadas até que a normalidade se "
           u"estabeleça."),
         true, {}, {}, true},
        {"shutdownInitiated", s(u"Shutdown"), s(u"Shutdown iniciado"), s(u"Shutdown iniciado"),
         s(u"Daqui _ minutos o UPS realizará um desligamento/shutdown por motivos de segurança, aproveite este tempo "
           u"para se preparar para o desligamento."),
         false, {}, {}, true},
        {"shutdownSuspended", s(u"Shutdown"), s(u"Shutdown não executado"), s(u"Shutdown interrompido"),
         s(u"O UPS recuperou a conexão com a rede elétrica e não corre mais riscos que necessitam um "
           u"desligamento/shutdown."),
         false, {}, {}, true},
        {"lowBattery", s(kRealTime), s(u"Bateria (_%)"), s(u"Carga da bateria baixa"),
         s(u"A bateria se encontra abaixo dos 15% de carregamento."), true, {}, {}, true},
        {"outOfBattery", s(kRealTime), s(u"Bateria descarregada"), s(u"Bateria será completamente descarregada!"),
         s(u"O nível de carga da bateria está extremamente baixo. Em alguns instantes, o UPS irá desligar "
           u"automaticamente."),
         true, {}, {}, true},
        {"batteryRecovered", QString(), QString(), s(u"A carga da bateria foi totalmente reestabelecida"),
         s(u"A bateria se encontra estável e completamente recarregada em 100%."), false, {}, {}, true},
        {"quickTestSuccess", s(u"Teste bateria (10s)"), s(kOk), s(kDone),
         s(u"O evento de Testar bateria por 10 segundos foi concluído."), false, {}, {}, true},
        {"quickTestCanceled", s(u"Teste bateria (10s)"), s(kCanceled), s(kCanceledManually),
         s(u"O evento de Testar bateria por 10 segundos foi cancelado."), false, {}, {}, true},
        {"quickTestFailed", s(u"Teste bateria (10s)"), s(kFailed), s(kFailedTitle),
         s(u"Falha ao realizar o evento de Testar bateria por 10 segundos."), true, {}, {}, true},
        {"testSuccess", s(u"Teste bateria (_m)"), s(kOk), s(kDone),
         s(u"O evento de Testar bateria por _ minutos foi concluído."), false, {}, {}, true},
        {"testCanceled", s(u"Teste bateria (_m)"), s(kCanceled), s(kCanceledManually),
         s(u"O evento de Testar bateria por _ minutos foi cancelado."), false, {}, {}, true},
        {"testFailed", s(u"Teste bateria (_m)"), s(kFailed), s(kFailedTitle),
         s(u"Falha ao realizar o evento de Testar bateria por _ minutos."), true, {}, {}, true},
        {"lowBatteryTestSuccess", s(u"Teste bateria (Autonomia Baixa)"), s(kOk), s(kDone),
         s(u"O evento de Testar bateria até autonomia baixa foi concluído."), false, {}, {}, true},
        {"lowBatteryTestCanceled", s(u"Teste bateria (Autonomia Baixa)"), s(kCanceled), s(kCanceledManually),
         s(u"O evento de Testar bateria até autonomia baixa foi cancelado."), false, {}, {}, true},
        {"lowBatteryTestFailed", s(u"Teste bateria (Autonomia Baixa)"), s(kFailed), s(kFailedTitle),
         s(u"Falha ao realizar o evento de Testar bateria até autonomia baixa."), true, {}, {}, true},
        {"unknownTestResult", QString(), s(u"Nenhum"), s(u"Um evento não foi registrado adequadamente!"),
         s(u"O nosso sistema foi encerrado antes de finalizar o evento X, isso comprometeu o registro do seu resultado "
           u"nos Históricos da aplicação."),
         true, s(u"Ver na Listagem"), s(u"Ok"), true},
        {"changeBatteryWarning", s(kRealTime), s(u"Tensão de entrada (_VAC)"), s(u"Aviso de troca de bateria"),
         s(u"Já se passaram ___ meses de uso do UPS. Recomendamos que seja realizada a troca da bateria para prevenir "
           u"possíveis falhas."),
         false, {}, {}, true},
        {"webConnection", s(kRealTime), s(u"Desconectado (Internet)"), s(u"Sem conexão com a internet"),
         s(u"Você está desconectado da internet, algumas funcionalidades que dependem da rede não estão operando."),
         true, {}, {}, true},
        {"upsConnection", s(kRealTime), s(u"Tensão de entrada (_VAC)"), s(u"Sem conexão com o UPS"),
         s(u"Verifique a conexão USB com o UPS, ou a rede caso esteja realizando conexões remotas. Essa falta de "
           u"conexão pode limitar o funcionamento do software."),
         true, {}, {}, true},
        {"blockedEvent", s(u"_"), s(u"Evento não executado"), s(u"Evento não executado!"),
         s(u"O evento _ não foi executado pois o shutdown estava ativo ou outro evento já estava em andamento."), true,
         {}, {}, true},
        {"shutdownPC", s(u"Desligar PC"), s(kTriggered), s(kShutdownTitle),
         s(u"O evento Desligar PC foi acionado, seu computador será desligado dentro de 1 minuto"), false,
         s(kCancelEvent), {}, true},
        {"shutdownPCandUPS", s(u"Desligar PC + UPS"), s(kTriggered), s(kShutdownTitle),
         s(u"O evento Desligar PC + UPS foi acionado, seu computador e o UPS serão desligados dentro de 1 minuto"),
         false, s(kCancelEvent), {}, true},
        {"shutdownPCandRestartUPS", s(u"Desligar PC + Reiniciar UPS"), s(kTriggered), s(kShutdownTitle),
         s(u"O evento Desligar PC + Reiniciar UPS foi acionado, seu computador será desligado e o UPS será reiniciado "
           u"dentro de 1 minuto"),
         false, s(kCancelEvent), {}, true},
        {"shutdownUPS", s(u"Desligar UPS"), s(kTriggered), s(kShutdownTitle),
         s(u"O evento Desligar UPS foi acionado, seu UPS será desligado dentro de 1 minuto"), false, s(kCancelEvent),
         {}, true},
        {"restartUPS", s(u"Reiniciar UPS"), s(kTriggered), s(kShutdownTitle),
         s(u"O evento Reiniciar UPS foi acionado, seu UPS será reiniciado dentro de 1 minuto"), false, s(kCancelEvent),
         {}, true},
        {"shutdownCanceled", QString(), s(kCanceled), s(u"Evento cancelado!"),
         s(u"O evento _ foi cancelado manualmente."), false, {}, {}, true},
        {"beepActivated", s(u"Bipe"), s(u"Desativo"), QString(), QString(), false, {}, {}, false},
        {"beepDeactivated", s(u"Bipe"), s(u"Ativo"), QString(), QString(), false, {}, {}, false},
    }};
    return infos;
}

// Returns text unchanged when there is no value; otherwise every "_" is replaced by the whole
// value, so "Bateria (_%)" with "42" gives "Bateria (42%)". An empty value simply removes the
// underscores.
QString fill(const QString &text, const std::optional<QString> &value)
{
    if (!value)
        return text;
    // A copy is needed because replace works in place and text is const.
    QString result = text;
    return result.replace(QLatin1Char('_'), *value);
}

// A linear search that casts the index of the first exact, case-sensitive match to E, so names[i]
// must name E's member with value i; no match gives nullopt.
template <class E, std::size_t N>
std::optional<E> lookUp(const std::array<const char *, N> &names, const QString &name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// Index-aligned with ScheduleEvent: entry i names the member with value i, and the 11 entries
// match its 11 members.
constexpr std::array<const char *, 11> kScheduleEventNames = {
    "quickTest",  "minutesTest", "lowBatteryTest",       "shutdownPC",  "shutdownUPS", "restartUPS",
    "shutdownPCAndNobreak", "shutdownPCAndRestartNobreak", "enableBeep", "disableBeep", "cancel",
};

// Index-aligned with ScheduleFrequency: five entries for its five members.
constexpr std::array<const char *, 5> kFrequencyNames = {"immediately", "once", "daily", "weekly", "monthly"};

} // namespace

namespace EventTypes {

// Built once, on the first call, from the table's indices, so it lists all 35 kinds in enum order
// and the same QList comes back every time.
const QList<EventType> &all()
{
    static const QList<EventType> values = [] {
        QList<EventType> list;
        for (std::size_t i = 0; i < table().size(); ++i)
            list.append(static_cast<EventType>(i));
        return list;
    }();
    return values;
}

const EventTypeInfo &info(EventType type)
{
    // at() throws std::out_of_range for a value outside 0..34, such as one cast from an unchecked
    // integer.
    return table().at(static_cast<std::size_t>(type));
}

QString name(EventType type)
{
    return QLatin1String(info(type).name);
}

// An exact-match lookup in a hash built once from all(). A name not in the table gives nullopt,
// and so does one that differs only in case.
std::optional<EventType> fromName(const QString &name)
{
    static const QHash<QString, EventType> byName = [] {
        QHash<QString, EventType> hash;
        for (EventType type : all())
            hash.insert(EventTypes::name(type), type);
        return hash;
    }();
    const auto it = byName.constFind(name);
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}

// These accessors return the raw row texts with any "_" left in place; the get… variants below
// fill it.
QString description(EventType type) { return info(type).description; }
QString alertDescription(EventType type) { return info(type).alertDescription; }
QString title(EventType type) { return info(type).title; }
QString notificationMessage(EventType type) { return info(type).notificationMessage; }
bool isFailure(EventType type) { return info(type).isFailure; }
std::optional<QString> primaryButtonLabel(EventType type) { return info(type).primaryButtonLabel; }
std::optional<QString> secondaryButtonLabel(EventType type) { return info(type).secondaryButtonLabel; }
bool showPopup(EventType type) { return info(type).showPopup; }

// Used by Event::description; for inputVoltage with value "220", "Tensão de entrada (_VAC)"
// becomes "Tensão de entrada (220VAC)".
QString getDescription(EventType type, const std::optional<QString> &value)
{
    return fill(info(type).description, value);
}

QString getAlertDescription(EventType type, const std::optional<QString> &value)
{
    return fill(info(type).alertDescription, value);
}

// Used by Event::notificationMessage, which TelegramNotifier sends; for shutdownInitiated with
// "5", the message begins "Daqui 5 minutos".
QString getNotificationMessage(EventType type, const std::optional<QString> &value)
{
    return fill(info(type).notificationMessage, value);
}

} // namespace EventTypes

namespace ScheduleEvents {

// Same pattern as EventTypes::all, counting over the name array instead of the table.
const QList<ScheduleEvent> &all()
{
    static const QList<ScheduleEvent> values = [] {
        QList<ScheduleEvent> list;
        for (std::size_t i = 0; i < kScheduleEventNames.size(); ++i)
            list.append(static_cast<ScheduleEvent>(i));
        return list;
    }();
    return values;
}

QString name(ScheduleEvent event)
{
    // at() throws std::out_of_range for a value outside the 11 members.
    return QLatin1String(kScheduleEventNames.at(static_cast<std::size_t>(event)));
}

std::optional<ScheduleEvent> fromName(const QString &name)
{
    return lookUp<ScheduleEvent>(kScheduleEventNames, name);
}

// enableBeep and disableBeep share one text, so this text cannot identify the action; only name()
// and fromName() map back to it.
QString description(ScheduleEvent event)
{
    switch (event) {
    case ScheduleEvent::quickTest: return s(u"Teste bateria (10s)");
    case ScheduleEvent::minutesTest: return s(u"Teste bateria (_m)");
    case ScheduleEvent::lowBatteryTest: return s(u"Teste bateria (autonomia baixa)");
    case ScheduleEvent::shutdownPC: return s(u"Desligar PC");
    case ScheduleEvent::shutdownUPS: return s(u"Desligar UPS");
    case ScheduleEvent::restartUPS: return s(u"Reiniciar UPS");
    case ScheduleEvent::shutdownPCAndNobreak: return s(u"Desligar PC + UPS");
    case ScheduleEvent::shutdownPCAndRestartNobreak: return s(u"Desligar PC + Reiniciar UPS");
    case ScheduleEvent::enableBeep: return s(u"Bipe");
    case ScheduleEvent::disableBeep: return s(u"Bipe");
    case ScheduleEvent::cancel: return s(u"Evento cancelado");
    }
    // Reached only for a value outside the enum's members, since each member returns inside the
    // switch; it yields an empty text.
    return QString();
}

// Fills the minutes test's "_": with value "30", "Teste bateria (_m)" becomes "Teste bateria
// (30m)". Texts without "_" are returned as they are.
QString getDescription(ScheduleEvent event, const std::optional<QString> &value)
{
    return fill(description(event), value);
}

} // namespace ScheduleEvents

namespace ScheduleFrequencies {

const QList<ScheduleFrequency> &all()
{
    // Listed by hand in enum order, and fromLabel searches in this order.
    static const QList<ScheduleFrequency> values = {ScheduleFrequency::immediately, ScheduleFrequency::once,
                                                    ScheduleFrequency::daily, ScheduleFrequency::weekly,
                                                    ScheduleFrequency::monthly};
    return values;
}

QString name(ScheduleFrequency frequency)
{
    // at() throws std::out_of_range for a value outside the five members.
    return QLatin1String(kFrequencyNames.at(static_cast<std::size_t>(frequency)));
}

std::optional<ScheduleFrequency> fromName(const QString &name)
{
    return lookUp<ScheduleFrequency>(kFrequencyNames, name);
}

QString label(ScheduleFrequency frequency)
{
    switch (frequency) {
    case ScheduleFrequency::immediately: return s(u"Imediatamente");
    case ScheduleFrequency::once: return s(u"Uma vez");
    case ScheduleFrequency::daily: return s(u"Diariamente");
    case ScheduleFrequency::weekly: return s(u"Semanalmente");
    case ScheduleFrequency::monthly: return s(u"Mensalmente");
    }
    // Reached only for a value outside the enum's members; it yields an empty text.
    return QString();
}

std::optional<ScheduleFrequency> fromLabel(const QString &text)
{
    // A linear search over the five labels with exact comparison. The labels are distinct, so at
    // most one matches: "Diariamente" gives daily, while "diariamente" gives nullopt.
    for (ScheduleFrequency frequency : all()) {
        if (label(frequency) == text)
            return frequency;
    }
    return std::nullopt;
}

} // namespace ScheduleFrequencies

QList<QPair<EventType, WithSeverity<QString>>> withSeverity(const StatusModel &model)
{
    // All severities come from one StatusSeverity::fromStatusModel call. Each entry pairs a
    // severity field with the EventType whose text its value fills; for example, the battery
    // reading is reported under lowBattery.
    const StatusSeverity all = StatusSeverity::fromStatusModel(model);
    // A whole-number reading becomes decimal text, such as 127 becoming "127", and keeps its
    // severity.
    const auto number = [](const WithSeverity<int> &s) { return WithSeverity<QString>{QString::number(s.value), s.severity}; };
    // A flag becomes the literal word "true" or "false", not a display text.
    const auto flag = [](const WithSeverity<bool> &s) {
        return WithSeverity<QString>{s.value ? QStringLiteral("true") : QStringLiteral("false"), s.severity};
    };
    // The entries come back in this fixed order, which is the order callers examine them.
    return {
        {EventType::inputVoltage, number(all.inputVoltage)},
        {EventType::power, number(all.power)},
        {EventType::frequency, number(all.frequency)},
        {EventType::temperature, number(all.temperature)},
        {EventType::lowBattery, number(all.battery)},
        {EventType::gridFailure, flag(all.gridFailure)},
        {EventType::overload, flag(all.overload)},
        {EventType::outOfBattery, flag(all.outOfBattery)},
        {EventType::criticalFailure, flag(all.criticalFailure)},
    };
}
