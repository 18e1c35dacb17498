#pragma once

#include "scheduler.h"
#include "serial_port.h"
#include "serial_service.h"

#include <QRegularExpression>

#include <memory>

class BriskoBindings;

/** How the UPS is told apart from other devices on the same kind of adapter. */
struct IdentityCheck {
    static inline const QString command = QStringLiteral("I");
    /** The whole reply must match. */
    static const QRegularExpression &pattern();
    /** Whether a reply that does not match still looks like the unit's answer to another command: "(…" or "#…". */
    [[nodiscard]] static bool isAnEarlierAnswer(const QString &reply);
};

class SerialServiceImpl final : public SerialService
{
public:
    explicit SerialServiceImpl(std::shared_ptr<SerialPort> port);
    ~SerialServiceImpl() override;

    /**
     * Looks for the UPS: tries each candidate port in the library's order, asks for its identity and keeps the first
     * that answers as our UPS. Every other port is closed again; a refusal goes to the debug log only. None when no
     * port verified. Throws BriskoLoadError when the port library cannot be used.
     */
    [[nodiscard]] static QCoro::Task<std::shared_ptr<SerialServiceImpl>> find(std::shared_ptr<BriskoBindings> bindings);

    [[nodiscard]] QCoro::Task<QString> sendAndRead(QString command) override;
    void send(QString command) override;
    void resync() override;
    void dispose() override;

    [[nodiscard]] const QString &portName() const { return m_port->name(); }

private:
    std::shared_ptr<SerialPort> m_port;
    Scheduler m_scheduler;
};
