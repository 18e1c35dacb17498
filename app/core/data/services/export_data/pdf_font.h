#pragma once

#include <QByteArray>
#include <QString>

#include <array>

/**
 * One of the standard PDF fonts that every reader has built in (no embedding, small files), with WinAnsi
 * encoding so Portuguese accents and "°" render. The glyph metrics come from libharu's copy of the standard
 * font metrics.
 */
class PdfFont
{
public:
    [[nodiscard]] static const PdfFont &helvetica();
    [[nodiscard]] static const PdfFont &helveticaBold();

    /** The PostScript name, as in /BaseFont. */
    [[nodiscard]] const QByteArray &baseFont() const { return m_name; }

    /** The width of WinAnsi text at `size` points. */
    [[nodiscard]] double width(const QByteArray &winAnsi, double size) const;
    /** Height above and depth below the baseline at `size` points (the descent is negative). */
    [[nodiscard]] double ascent(double size) const { return m_ascent * size / 1000; }
    [[nodiscard]] double descent(double size) const { return m_descent * size / 1000; }

    /**
     * Text in the WinAnsi (Windows-1252) encoding of the standard fonts. Characters it lacks become "?", line
     * breaks and other control characters a space.
     */
    [[nodiscard]] static QByteArray toWinAnsi(const QString &text);

private:
    explicit PdfFont(const char *name);

    QByteArray m_name;
    std::array<double, 256> m_widths{}; // in thousandths of the font size
    double m_ascent = 0;
    double m_descent = 0;
};
