/*
 * GoogleTest uses these PrintTo overloads to show QByteArray and QString values in failed
 * assertions. CR and LF appear as \r and \n, and other control or non-ASCII bytes as \x with two
 * hex digits. QString goes through its UTF-8 bytes, so é prints as \xc3\xa9.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <ostream>

// Readable failure messages for Qt texts in GoogleTest assertions; control bytes are shown escaped.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"';
    for (const char c : bytes) {
        // Unsigned, so bytes from 0x80 compare as 128 to 255 and print as, for example, \xc3
        // rather than a negative value.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            *out << "\\r";
        } else if (c == '\n') {
            *out << "\\n";
        } else if (u < 0x20 || u >= 0x7f) {
            // Eight bytes hold the four characters of the escape plus the terminator.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            *out << hex;
        } else {
            *out << c;
        }
    }
    *out << '"';
}

inline void PrintTo(const QString &text, std::ostream *out)
{
    PrintTo(text.toUtf8(), out);
}
