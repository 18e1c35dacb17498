#pragma once

#include <QObject>

#include <map>
#include <memory>

class ServiceRegistry;

/**
 * Opens and closes screen modules for the pages: entering a route makes a child registry with the screen's own
 * services and hands the page its state holder; leaving it releases them (closing the holder).
 */
class ScreenModules final : public QObject
{
    Q_OBJECT

public:
    explicit ScreenModules(ServiceRegistry &root, QObject *parent = nullptr);
    ~ScreenModules() override;

    /** The state holder of the screen at `path`, or null for a screen without one. Owned here until `close`. */
    Q_INVOKABLE QObject *open(const QString &path);
    Q_INVOKABLE void close(QObject *bloc);
    /** Releases every open module (the application ends). */
    void closeAll();

    [[nodiscard]] std::size_t openCount() const { return m_open.size(); }

private:
    struct OpenModule {
        std::unique_ptr<ServiceRegistry> registry;
        std::shared_ptr<QObject> bloc;
    };

    ServiceRegistry &m_root;
    std::map<QObject *, OpenModule> m_open;
};
