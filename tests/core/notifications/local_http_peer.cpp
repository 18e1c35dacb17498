/*
 * A QAbstractHttpServer test peer that records each request with lower-cased header names and
 * answers through the function passed to its constructor, or stays silent when that function
 * returns nothing. The helpers below build compact JSON answers and find a loopback port on which
 * nothing listens.
 */
#include "local_http_peer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QTcpServer>

QJsonObject RecordedRequest::json() const
{
    // A body that is not a JSON object yields an empty object.
    return QJsonDocument::fromJson(body).object();
}

LocalHttpPeer::LocalHttpPeer(Answer answer, QHostAddress address, quint16 port)
    : m_answer(std::move(answer)), m_address(address)
{
    // Keeps the port listen returns, which is the system-chosen one when 0 is passed.
    m_port = listen(m_address, port);
}

QString LocalHttpPeer::url() const
{
    return QStringLiteral("http://%1:%2").arg(m_address.toString()).arg(m_port);
}

bool LocalHttpPeer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    RecordedRequest recorded;
    recorded.path = request.url().path();
    for (const auto &[name, value] : request.headers()) {
        recorded.headers.insert(name.toLower(), value);
    }
    recorded.body = request.body();
    // The request is recorded before the answer is chosen, so silent requests are counted too.
    requests.append(recorded);
    const std::optional<PeerAnswer> answer = m_answer(recorded);
    if (!answer) {
        return true; // silent: the client waits until its own limit
    }
    makeResponder(request, socket)
        .write(answer->body, QByteArrayLiteral("application/json"),
               static_cast<QHttpServerResponder::StatusCode>(answer->status));
    return true;
}

void LocalHttpPeer::missingHandler(const QHttpServerRequest &, QTcpSocket *)
{
}

PeerAnswer jsonAnswer(int status, const QJsonObject &body)
{
    return {status, QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again when `server` goes
}
