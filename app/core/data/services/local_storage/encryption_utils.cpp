/*
 * Computes an HMAC-SHA-256 with Qt's message authentication code and returns the 32-byte result as
 * hexadecimal text.
 */
#include "encryption_utils.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace EncryptionUtils {

QString HMACSHA256(const QString &message, const QString &key)
{
    const QByteArray mac =
        QMessageAuthenticationCode::hash(message.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex());
}

} // namespace EncryptionUtils
