/*
 * Gives each export table the name the UI shows while that table is exporting.
 */
#include "exporting_table.h"

QString exportingTableDisplayName(ExportingTable table)
{
    switch (table) {
    case ExportingTable::statusHistory: return QStringLiteral("Histórico do UPS");
    case ExportingTable::scheduledTasks: return QStringLiteral("Tarefas Agendadas");
    case ExportingTable::eventsAndFailures: return QStringLiteral("Eventos e Falhas");
    case ExportingTable::autonomyTests: return QStringLiteral("Testes de Autonomia");
    }
    // Only for a value outside the enum.
    return {};
}
