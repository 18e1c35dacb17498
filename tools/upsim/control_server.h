#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace upsim {

/** The --control socket: any number of clients, each sending command lines and getting one line back per command. */
class ControlServer : public QObject
{
    Q_OBJECT

public:
    /** Returns the answer line (without its line end) to one command line; an empty answer sends nothing. */
    using Handler = std::function<QString(const QString &)>;

    ControlServer(Handler handler, QObject *parent = nullptr);
    ~ControlServer() override;

    /** Listens at `path`, replacing a stale socket, but neither a live one nor a file that is not a socket. */
    bool listen(const QString &path, QString *error);

private:
    void accept();

    Handler m_handler;
    QLocalServer *m_server = nullptr;
};

} // namespace upsim
