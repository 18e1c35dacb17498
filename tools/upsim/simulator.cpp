/*
 * Ties the device model to the pseudo-terminal, the port descriptor and scenario commands. Bytes
 * from the line pass through the request framer to the model, whose replies wait in the reply
 * queue for the configured delay before being written back. execute() parses scenario lines and
 * applies them to the model or to the simulator's own switches. Before each change or query the
 * model is advanced to the elapsed time, a one-second tick keeps it advancing while idle, and the
 * events it raises are logged after each step.
 */
#include "simulator.h"

#include "control_commands.h"
#include "upsim_log.h"

namespace upsim {

namespace {
QString onOff(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}
} // namespace

Simulator::Simulator(const UpsimOptions &options, QObject *parent)
    : QObject(parent),
      m_options(options),
      m_model(options.model, SimTime{0}),
      m_descriptor(options.portsDirectory, options.name, options.hardwareId, options.description),
      m_replies([this](const QByteArray &bytes) { m_port.write(bytes); })
{
    m_clock.start();
    connect(&m_port, &PtyPort::dataReceived, this, &Simulator::onData);
    // The device lives on between requests: tests end, the battery drains, timers run out.
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        m_model.advanceTo(now());
        logEvents();
    });
    m_tick.start();
}

Simulator::~Simulator()
{
    disconnectPort();
}

bool Simulator::connectPort(QString *error)
{
    if (!m_port.open(error)) {
        return false;
    }
    // If publishing fails, the port is closed again, so an open port always has its descriptor
    // out.
    if (!m_descriptor.publish(m_port.slaveName(), m_options.privatePortsDirectory, error)) {
        m_port.close();
        return false;
    }
    qCInfo(lcUpsim).noquote() << "port" << m_port.slaveName() << "published as" << m_descriptor.filePath();
    emit ready(m_port.slaveName());
    return true;
}

void Simulator::disconnectPort()
{
    // Pending replies and any partial request belong to the old line, so a later connection starts
    // with neither.
    m_replies.clear();
    m_framer.reset();
    m_descriptor.withdraw();
    if (m_port.isOpen()) {
        qCInfo(lcUpsim).noquote() << "port" << m_port.slaveName() << "closed";
        m_port.close();
    }
}

QString Simulator::execute(const QString &line)
{
    // A blank line gets an empty answer, for which the control server sends nothing.
    if (line.trimmed().isEmpty()) {
        return {};
    }
    const ControlParse parsed = parseControlCommand(line);
    if (!parsed.command) {
        qCInfo(lcUpsim).noquote() << "refused:" << line.trimmed() << "-" << parsed.error;
        return QStringLiteral("error: ") + parsed.error;
    }
    const ControlCommand &command = *parsed.command;
    // The model catches up with the elapsed time before the change, so the time up to now runs
    // under the old settings.
    m_model.advanceTo(now());
    switch (command.verb) {
    case ControlVerb::grid:
        m_model.setGridPresent(command.flag, now());
        break;
    case ControlVerb::input:
        m_model.setInputVoltage(command.number);
        break;
    case ControlVerb::frequency:
        m_model.setFrequency(command.number);
        break;
    case ControlVerb::load:
        // The value is converted to int by truncation, so 42.9 would become 42.
        m_model.setLoad(static_cast<int>(command.number));
        break;
    case ControlVerb::temperature:
        m_model.setTemperature(command.number);
        break;
    case ControlVerb::battery:
        m_model.setBatteryVoltage(command.number);
        break;
    case ControlVerb::fail:
        m_model.setUpsFailure(command.flag);
        break;
    case ControlVerb::stabilizer:
        m_model.setStabilizerActive(command.flag);
        break;
    case ControlVerb::silent:
        m_silent = command.flag;
        if (m_silent) {
            m_replies.clear(); // a dead unit does not finish its sentence either
        }
        break;
    case ControlVerb::garbage:
    case ControlVerb::raw:
        if (!m_port.isOpen()) {
            return QStringLiteral("error: not connected");
        }
        // Garbage and raw bytes have no delay of their own, but they still wait behind replies
        // already queued, and they are never chunked.
        m_replies.enqueue(command.bytes, std::chrono::milliseconds{0});
        break;
    case ControlVerb::chunked:
        m_chunked = command.flag;
        break;
    case ControlVerb::identity:
        m_model.setIdentity(command.bytes);
        break;
    case ControlVerb::faultVoltage:
        m_model.setFaultVoltageKnown(command.flag);
        break;
    case ControlVerb::disconnect:
        if (!m_port.isOpen()) {
            return QStringLiteral("error: not connected");
        }
        // Only the port goes away; the model keeps its state for the next connect.
        disconnectPort();
        break;
    case ControlVerb::connect: {
        if (m_port.isOpen()) {
            return QStringLiteral("error: already connected");
        }
        QString error;
        if (!connectPort(&error)) {
            return QStringLiteral("error: ") + error;
        }
        break;
    }
    case ControlVerb::status:
        // status answers with its line instead of "ok" and is not logged as a scenario step.
        return statusLine();
    case ControlVerb::quit:
        // The quit still answers "ok"; the application ends once control is back in the event
        // loop.
        emit quitRequested();
        break;
    }
    qCInfo(lcUpsim).noquote() << "scenario:" << line.trimmed();
    logEvents();
    return QStringLiteral("ok");
}

QString Simulator::statusLine()
{
    m_model.advanceTo(now());
    logEvents();
    // The answer has the form "port=<slave> silent=on|off chunked=on|off <model description>
    // q1=<status reply>", with port=none while disconnected.
    return QStringLiteral("port=%1 silent=%2 chunked=%3 %4 q1=%5")
        .arg(m_port.isOpen() ? m_port.slaveName() : QStringLiteral("none"), onOff(m_silent), onOff(m_chunked),
             m_model.describe(), QString::fromLatin1(m_model.statusReply()));
}

SimTime Simulator::now() const
{
    return SimTime{m_clock.elapsed()};
}

void Simulator::onData(const QByteArray &bytes)
{
    const int droppedBefore = m_framer.dropped();
    const QList<QByteArray> requests = m_framer.feed(bytes);
    // feed() only counts drops, so comparing the count before and after shows whether this chunk
    // caused one.
    if (m_framer.dropped() != droppedBefore) {
        qCInfo(lcUpsim) << "line noise: an overlong request was dropped";
    }
    for (const QByteArray &request : requests) {
        // While silent, requests are still framed, but the model never sees them and no reply is
        // made.
        if (m_silent) {
            qCDebug(lcWire) << "ignored while silent:" << request;
            continue;
        }
        const std::optional<QByteArray> reply = m_model.handleRequest(request, now());
        qCDebug(lcWire) << "request" << request << "reply" << reply.value_or("(none)");
        logEvents();
        if (reply) {
            // The reply gets its CR ending here. The chunked switch is read at queueing time, so
            // changing it affects later replies only.
            m_replies.enqueue(*reply + '\r', std::chrono::milliseconds{m_options.replyDelayMs}, m_chunked);
        }
    }
}

void Simulator::logEvents()
{
    for (const QString &event : m_model.takeEvents()) {
        qCInfo(lcUpsim).noquote() << event;
    }
}

} // namespace upsim
