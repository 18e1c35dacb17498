#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

/** One request as the peer saw it. Header names are lower-cased. */
struct RecordedRequest {
    QString path;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    [[nodiscard]] QJsonObject json() const;
};

/** What the peer answers: a status and a body, or none to stay silent with the connection open. */
struct PeerAnswer {
    int status = 200;
    QByteArray body = "{}";
};

/**
 * A real HTTP server on the loopback interface that records every request and answers from a function. It stops
 * listening when destroyed.
 */
class LocalHttpPeer final : public QAbstractHttpServer
{
public:
    using Answer = std::function<std::optional<PeerAnswer>(const RecordedRequest &)>;

    explicit LocalHttpPeer(Answer answer, QHostAddress address = QHostAddress::LocalHost, quint16 port = 0);

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString url() const;
    void setAnswer(Answer answer) { m_answer = std::move(answer); }

    QList<RecordedRequest> requests;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Answer m_answer;
    QHostAddress m_address;
    quint16 m_port = 0;
};

/** A JSON answer. */
[[nodiscard]] PeerAnswer jsonAnswer(int status, const QJsonObject &body);

/** A loopback port on which nothing listens (a refused connection). */
[[nodiscard]] quint16 closedPort();
