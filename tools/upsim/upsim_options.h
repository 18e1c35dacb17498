#pragma once

#include "ups_model.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace upsim {

/** The command line of upsim, checked. */
struct UpsimOptions
{
    QString portsDirectory;
    bool privatePortsDirectory = false; ///< the shared-/tmp fallback, which must be ours alone
    QString name = QStringLiteral("upsim");
    QString controlPath; ///< empty: no control socket
    QString hardwareId = QStringLiteral(R"(USB\VID_0403&PID_6001)");
    QString description = QStringLiteral("UPS simulator");
    int replyDelayMs = 40;
    UpsModelConfig model;
};

/** Options, or the help text to print (exit 0), or why the command line was refused (exit 2). */
struct OptionsParse
{
    std::optional<UpsimOptions> options;
    QString help;
    QString error;
};

/** `arguments` as in QCoreApplication::arguments(), program name first. */
[[nodiscard]] OptionsParse parseOptions(const QStringList &arguments, const QProcessEnvironment &environment,
                                        uint uid);

/** Where descriptors go unless --ports says otherwise; the last choice lives in the shared /tmp. */
[[nodiscard]] QString defaultPortsDirectory(const QString &virtualPorts, const QString &runtimeDirectory, uint uid);

} // namespace upsim
