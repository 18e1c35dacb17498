#pragma once

#include <QString>

namespace EncryptionUtils {

/** HMAC-SHA-256 of the UTF-8 bytes of `message` under the UTF-8 bytes of `key`, as 64 lower-case hex digits. */
[[nodiscard]] QString HMACSHA256(const QString &message, const QString &key);

} // namespace EncryptionUtils
