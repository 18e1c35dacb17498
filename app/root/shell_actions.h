#pragma once

#include <QObject>

#include <memory>

class EventMediator;

/** What the application-wide dialogs do besides closing: cancel the last event, show an exported file. */
class ShellActions final : public QObject
{
    Q_OBJECT

public:
    explicit ShellActions(std::shared_ptr<EventMediator> mediator, QObject *parent = nullptr);

    Q_INVOKABLE void cancelLastEvent();
    Q_INVOKABLE void openFile(const QString &path);

private:
    std::shared_ptr<EventMediator> m_mediator;
};

class ServiceRegistry;

/** Makes the shell's state holders reachable from QML as singletons of the "Voltara" module. */
void exposeShellToQml(ServiceRegistry &registry);
