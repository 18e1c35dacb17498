/*
 * Serves the control socket. listen() refuses a path held by a live server or by a file that is
 * not a socket, removes a stale socket, and binds with access for the current user only. accept()
 * then gives each new client its own LineInput and passes every complete line to the handler. It
 * writes back each non-empty answer with a line end, and deletes the client once it disconnects.
 */
#include "control_server.h"

#include "line_input.h"
#include "upsim_log.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>
#include <sys/stat.h>

namespace upsim {

ControlServer::ControlServer(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &ControlServer::accept);
}

ControlServer::~ControlServer()
{
    m_server->close(); // also removes the socket file
}

bool ControlServer::listen(const QString &path, QString *error)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    // A server that answers within 200 ms means another process owns the path, and removing its
    // socket file would take the path from it.
    if (probe.waitForConnected(200)) {
        *error = QStringLiteral("%1 is in use by a running process").arg(path);
        return false;
    }
    struct stat info {};
    // lstat judges a symbolic link at the path by itself, not by its target, so a link is refused
    // as not a socket.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a socket").arg(path);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_server->errorString());
        return false;
    }
    return true;
}

void ControlServer::accept()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        // The shared_ptr keeps this client's LineInput alive as long as the lambda that captures
        // it, and partial lines survive between readyRead calls.
        auto input = std::make_shared<LineInput>();
        connect(client, &QLocalSocket::readyRead, this, [this, client, input] {
            const int droppedBefore = input->dropped();
            const QList<QString> lines = input->feed(client->readAll());
            // feed() only counts an overlong line, so comparing the count before and after tells
            // whether this chunk caused a drop.
            if (input->dropped() != droppedBefore) {
                client->write("error: line too long\n");
            }
            for (const QString &line : lines) {
                const QString answer = m_handler(line);
                // The handler runs between writes, and the client may have gone meanwhile, so the
                // state is checked before each answer.
                if (!answer.isEmpty() && client->state() == QLocalSocket::ConnectedState) {
                    client->write((answer + QLatin1Char('\n')).toUtf8());
                    client->flush();
                }
            }
        });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
}

} // namespace upsim
