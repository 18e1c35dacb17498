/*
 * Sends one e-mail per call over libcurl. send checks the sender, the recipients, the host and the
 * port before any network work, then builds the MIME text with buildMessage and hands it to a
 * single blocking curl_easy_perform, which streams it through readUpload. TLS is required either
 * from the first byte (smtps) or through STARTTLS, and the peer's certificate and host name are
 * verified, optionally against a given CA file. A curl failure is mapped by classify to an
 * SmtpFailureKind and thrown as SmtpFailure. libcurl is initialised once per process, and each
 * session releases its thread's TLS state as it ends.
 */
#include "smtp_client.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUuid>

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Bounds only the connection phase; the session limit below caps the whole exchange, upload
// included.
constexpr long connectTimeoutSeconds = 15;
// Caps the whole session, from resolving the host to the last reply, so a slow server cannot hold
// the worker longer than this.
constexpr long sessionTimeoutSeconds = 120;
// A server that waits for a TLS handshake never greets a plain client: do not wait for it for the whole session.
constexpr long replyTimeoutSeconds = 30;

// Wraps text as one RFC 2047 B-encoded word so non-ASCII names and subjects survive in headers;
// e.g. "Hi" becomes =?UTF-8?B?SGk=?=.
QByteArray encodedWord(const QString &text)
{
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Splits base64 output into CRLF-ended lines of at most 76 characters, the MIME limit; e.g. 100
// input bytes give 136 characters, written as one line of 76 and one of 60. Empty data gives an
// empty result.
QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out += encoded.mid(i, 76) + "\r\n";
    }
    return out;
}

// The part headers, a blank line, then the UTF-8 text in base64, so no body line can start with a
// dot or run past SMTP's line length.
QByteArray part(const QByteArray &contentType, const QString &body)
{
    return "Content-Type: " + contentType + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + base64Lines(body.toUtf8());
}

/** Host names and literal addresses only: anything else could change the meaning of the URL. */
std::optional<QByteArray> urlHost(const QString &host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9._-]*[A-Za-z0-9])?$"));
    QHostAddress address;
    // IPv6 literals hold colons that would be read as the port separator, so they are bracketed:
    // ::1 becomes [::1]. IPv4 literals fall through to the name pattern, which they match.
    if (address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol) {
        return "[" + host.toLatin1() + "]";
    }
    if (name.match(host).hasMatch()) {
        return host.toLatin1();
    }
    return std::nullopt;
}

// The message being streamed to libcurl; offset counts the bytes already handed out, from 0 up to
// data.size().
struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// libcurl's read callback: copies as much of the rest of the message as fits in size × count bytes
// and advances offset; e.g. 70000 bytes through a 65536-byte buffer return 65536, then 4464.
// Returning 0 tells libcurl the upload is over.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(upload->data.size() - upload->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

// Maps a libcurl result to the failure kind the user sees; detail is never null here, because send
// passes either the error buffer or curl_easy_strerror.
SmtpFailureKind classify(CURLcode code, const char *detail)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return SmtpFailureKind::connection;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return SmtpFailureKind::authentication;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return SmtpFailureKind::tls;
    case CURLE_SEND_ERROR:
        // A refused RCPT TO is reported as a send error; the server judged the address.
        if (std::strstr(detail, "RCPT failed") != nullptr) {
            return SmtpFailureKind::validation;
        }
        return SmtpFailureKind::communication;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
        return SmtpFailureKind::communication;
    // Any code not listed is reported as other.
    default:
        return SmtpFailureKind::other;
    }
}

/**
 * Sessions run on pooled threads that may live until the process exits. The TLS library frees a thread's state
 * when the thread ends, and that can race its own clean-up at exit (seen as a double free): free it with the session.
 */
struct ReleaseTlsThreadState {
    ReleaseTlsThreadState() = default;
    ReleaseTlsThreadState(const ReleaseTlsThreadState &) = delete;
    ReleaseTlsThreadState &operator=(const ReleaseTlsThreadState &) = delete;
    // OPENSSL_thread_stop frees the calling thread's OpenSSL state now rather than at thread exit.
    ~ReleaseTlsThreadState() { OPENSSL_thread_stop(); }
};

// One deleter for both libcurl resources, chosen by overload, so each unique_ptr frees its object
// with the matching libcurl call.
struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

namespace SmtpClient {

// Takes only an atom-style local part and a dot-separated domain of letters, digits and inner
// hyphens. CR, LF, spaces, angle brackets and double quotes are refused, so an address cannot
// break out of a header or a MAIL FROM / RCPT TO line. Non-ASCII is refused too, which keeps the
// toLatin1 conversions in buildMessage and send lossless.
bool isValidAddress(const QString &address)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
        "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return pattern.match(address).hasMatch();
}

// Headers in a fixed order, then either the HTML part alone or a multipart/alternative body with
// the text part first and HTML last. Clients show the last alternative they can render, so they
// pick the HTML.
QByteArray buildMessage(const EmailMessage &message, const QDateTime &date)
{
    QByteArray to;
    for (const QString &recipient : message.recipients) {
        if (!to.isEmpty()) {
            to += ", ";
        }
        to += recipient.toLatin1();
    }
    QByteArray out;
    // The date comes from the caller rather than being read here, and is written in Qt's RFC 2822
    // form.
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + encodedWord(message.fromName) + " <" + message.fromAddress.toLatin1() + ">\r\n";
    out += "To: " + to + "\r\n";
    out += "Subject: " + encodedWord(message.subject) + "\r\n";
    // A fresh random UUID gives each message its own Message-ID, even when two sends carry the
    // same content.
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@voltara>\r\n";
    out += "MIME-Version: 1.0\r\n";
    if (!message.text) {
        out += part("text/html", message.html);
        return out;
    }
    // Starts with "=_", a pair that base64 text never contains, so the boundary cannot occur
    // inside a part; the UUID makes it unique per message.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    out += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + part("text/plain", *message.text);
    out += "--" + boundary + "\r\n" + part("text/html", message.html);
    // The delimiter with the trailing "--" closes the multipart body.
    out += "--" + boundary + "--\r\n";
    return out;
}

// Every validation failure is raised before libcurl is touched or a socket opened.
void send(const SmtpServer &server, const EmailMessage &message, const QDateTime &date)
{
    if (message.recipients.isEmpty()) {
        throw SmtpFailure(SmtpFailureKind::validation, "no recipients");
    }
    if (!isValidAddress(message.fromAddress)) {
        throw SmtpFailure(SmtpFailureKind::validation, "malformed sender address");
    }
    for (const QString &recipient : message.recipients) {
        if (!isValidAddress(recipient)) {
            throw SmtpFailure(SmtpFailureKind::validation, "malformed recipient address");
        }
    }
    const std::optional<QByteArray> host = urlHost(server.host);
    // The port must be 1 to 65535; a bad host or port is reported as a connection failure.
    if (!host || server.port <= 0 || server.port > 65535) {
        throw SmtpFailure(SmtpFailureKind::connection, "malformed server address or port");
    }

    static std::once_flag curlInit;
    // curl_global_init must run once before any handle is made; call_once makes concurrent first
    // sends wait for it.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Declared before the curl handle, so it is destroyed after it: the thread's TLS state is
    // released only once the session's handle is cleaned up, on return or on a throw.
    const ReleaseTlsThreadState releaseTlsState;

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        throw SmtpFailure(SmtpFailureKind::other, "libcurl could not start a session");
    }
    CURL *handle = curl.get();
    const QByteArray url = (server.ssl ? "smtps://" : "smtp://") + *host + ":" + QByteArray::number(server.port);
    const QByteArray user = server.username.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray from = "<" + message.fromAddress.toLatin1() + ">";
    // A file path, so it uses the local 8-bit encoding; it is passed to libcurl only when a CA
    // file is set.
    const QByteArray caFile = server.caFile.value_or(QString()).toLocal8Bit();

    // Each recipient goes into RCPT TO in angle brackets; the list is adopted right after, so it
    // is freed on every exit path.
    curl_slist *rawRecipients = nullptr;
    for (const QString &recipient : message.recipients) {
        rawRecipients = curl_slist_append(rawRecipients, ("<" + recipient.toLatin1() + ">").constData());
    }
    std::unique_ptr<curl_slist, CurlDeleter> recipients(rawRecipients);

    Upload upload{buildMessage(message, date), 0};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // Only smtp and smtps are allowed, so nothing in the URL can switch libcurl to another
    // protocol.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Credentials never travel in the clear: without implicit TLS the session must switch to TLS first.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // Checks the certificate chain and that the certificate names the host, for both implicit TLS
    // and STARTTLS.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (server.caFile) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    }
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readUpload);
    // libcurl keeps these pointers, so upload and the recipient list must outlive
    // curl_easy_perform, which they do as locals of this call.
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    // The exact size matches what readUpload hands out.
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, sessionTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, replyTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which it needs when running on threads
    // other than the main one.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        // Prefers the specific message and falls back to curl's generic text; e.g. code 67 with
        // "Login denied" gives kind authentication and the text "curl 67: Login denied".
        const char *detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        throw SmtpFailure(classify(code, detail), std::string("curl ") + std::to_string(code) + ": " + detail);
    }
}

} // namespace SmtpClient
