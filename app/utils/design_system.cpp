/*
 * Holds the current design, starting dark, and swaps it for the other static design when the theme
 * flips. Views get it as a C++-owned object, so the QML engine never deletes it.
 */
#include "design_system.h"

#include <QQmlEngine>

namespace {

AppDesign *shared(const AppDesign &design)
{
    // The two designs live for the whole process; views only read them.
    auto *object = const_cast<AppDesign *>(&design);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace

DesignSystem::DesignSystem(QObject *parent) : QObject(parent), m_design(shared(AppDesign::dark()))
{
}

void DesignSystem::setDark(bool dark)
{
    AppDesign *next = shared(dark ? AppDesign::dark() : AppDesign::light());
    // Setting the same theme again stops here, so no dependant rebuilds.
    if (next == m_design) {
        return;
    }
    m_design = next;
    emit designChanged();
}

QString DesignSystem::widthClass(qreal windowWidth)
{
    if (windowWidth >= 1920) {
        return QStringLiteral("large");
    }
    if (windowWidth >= 1024) {
        return QStringLiteral("medium");
    }
    return QStringLiteral("small");
}
