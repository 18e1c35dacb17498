/*
 * Holds the per-byte glyph widths and vertical metrics of a standard PDF font, read once from
 * libharu, and converts Qt strings to the one-byte WinAnsi encoding those widths are indexed by.
 * Each of the two fonts is built lazily as a function-local static and is then only read.
 */
#include "pdf_font.h"

#include <hpdf.h>

#include <stdexcept>

namespace {

// Windows-1252 assigns these characters to the bytes 0x80-0x9F; the other bytes from 0xA0 are Latin-1.
struct WinAnsiExtra {
    char16_t unicode;
    unsigned char code;
};
constexpr WinAnsiExtra kWinAnsiExtras[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
    {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
    {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
    {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// Silences libharu's error callback; a failure shows up as the null document or font checked
// below.
void noHandler(HPDF_STATUS, HPDF_STATUS, void *) {}

} // namespace

PdfFont::PdfFont(const char *name) : m_name(name)
{
    // A throwaway libharu document exists only to query the metrics and is freed on both the
    // failing and the succeeding path.
    HPDF_Doc doc = HPDF_New(noHandler, nullptr);
    HPDF_Font font = doc ? HPDF_GetFont(doc, name, "WinAnsiEncoding") : nullptr;
    if (!font) {
        HPDF_Free(doc);
        throw std::runtime_error("the standard PDF font metrics are not available");
    }
    for (int code = 0; code < 256; ++code) {
        const HPDF_BYTE byte = static_cast<HPDF_BYTE>(code);
        // Widths are measured one byte at a time for all 256 codes, in thousandths of the font
        // size.
        m_widths[code] = HPDF_Font_TextWidth(font, &byte, 1).width;
    }
    m_ascent = HPDF_Font_GetAscent(font);
    m_descent = HPDF_Font_GetDescent(font);
    HPDF_Free(doc);
}

const PdfFont &PdfFont::helvetica()
{
    static const PdfFont font("Helvetica");
    return font;
}

const PdfFont &PdfFont::helveticaBold()
{
    static const PdfFont font("Helvetica-Bold");
    return font;
}

double PdfFont::width(const QByteArray &winAnsi, double size) const
{
    double units = 0;
    for (const char c : winAnsi) {
        units += m_widths[static_cast<unsigned char>(c)];
    }
    // Example: two bytes with widths 500 and 250 at size 10 give 750 × 10 / 1000 = 7.5 points.
    return units * size / 1000;
}

QByteArray PdfFont::toWinAnsi(const QString &text)
{
    QByteArray out;
    // The output has at most one byte per UTF-16 unit, so this reservation is never exceeded.
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isLowSurrogate()) {
            continue; // the pair already gave its "?"
        }
        if (u < 0x20 || u == 0x7F) {
            out += ' ';
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
        } else {
            char byte = '?';
            for (const WinAnsiExtra &extra : kWinAnsiExtras) {
                if (extra.unicode == u) {
                    byte = static_cast<char>(extra.code);
                    break;
                }
            }
            out += byte;
        }
    }
    return out;
}
