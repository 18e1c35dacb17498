/*
 * Builds three fixed palettes and type scales: dark, light and a plain black-and-white fallback.
 * Each accessor builds its design on first request and returns that same read-only instance
 * afterwards. Every text style goes through style, which sets the family name, pixel size, weight
 * and letter spacing and defaults the colour to the palette's text colour. The fallback ignores
 * base weights and letter spacing. installFontSubstitution maps the family name to Lato so the
 * styles still render where the named family is absent.
 */
#include "app_design.h"

#include <QFont>

namespace {

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

/** The free family behind "ZorvantelSans": it has the 400, 500 and 900 weights the styles use. */
constexpr const char *substituteFamily = "Lato";

} // namespace

// m_dark is true for the fallback as well as for dark; only m_plain tells the fallback apart.
AppDesign::AppDesign(Kind kind) : m_dark(kind != Kind::light), m_plain(kind == Kind::fallback)
{
    if (kind == Kind::fallback) {
        const QColor white(Qt::white);
        const QColor black(Qt::black);
        m_headlineWeight = 400;
        m_text = black;
        // The fallback makes every surface white and every other colour black, so any element
        // keeps full contrast.
        for (QColor *surface : {&m_overlaySurface, &m_cardSurface, &m_buttonSurface, &m_menuSurface, &m_secondary}) {
            *surface = white;
        }
        for (QColor *ink : {&m_primary, &m_primaryDark, &m_outline, &m_disabled, &m_inputOutline, &m_dangerRed,
                            &m_dangerSurface, &m_warningAmber, &m_infoSurface, &m_selectedSurface, &m_dangerCard,
                            &m_warningCard, &m_divider, &m_inactive, &m_muted, &m_inputText}) {
            *ink = black;
        }
        // Returning here keeps the themed colours below from overwriting the fallback's.
        return;
    }
    const bool dark = kind == Kind::dark;
    // Headlines are medium weight in dark and regular in light.
    m_headlineWeight = dark ? 500 : 400;
    m_primary = rgb(0x00B26B);
    m_primaryDark = rgb(0x00633C);
    m_text = dark ? rgb(0xFFFFFF) : rgb(0x141414);
    m_overlaySurface = dark ? rgb(0x141414) : rgb(0xECE6F0);
    m_outline = rgb(0x444444);
    m_disabled = dark ? rgb(0x888888) : rgb(0xDCDCDC);
    m_inputOutline = rgb(0xBCBCBC);
    m_dangerRed = rgb(0xD72736);
    m_dangerSurface = rgb(0x5C0000);
    m_warningAmber = rgb(0xEAB42A);
    m_infoSurface = rgb(0x50788A);
    m_selectedSurface = rgb(0x163134);
    m_dangerCard = dark ? rgb(0x5C0000) : rgb(0xB20000);
    m_warningCard = dark ? rgb(0x8E5500) : rgb(0xB38000);
    m_buttonSurface = dark ? rgb(0x141414) : rgb(0xECE6F0);
    m_cardSurface = dark ? rgb(0x222222) : rgb(0xFFFFFF);
    m_divider = dark ? rgb(0x444444) : rgb(0xDCDCDC);
    m_inactive = dark ? rgb(0x444444) : rgb(0xBCBCBC);
    m_muted = rgb(0x888888);
    m_menuSurface = dark ? rgb(0xFFFFFF) : rgb(0xECE6F0);
    m_inputText = dark ? rgb(0xBCBCBC) : rgb(0x444444);
    m_secondary = dark ? rgb(0x222222) : rgb(0xFFFFFF);
}

const AppDesign &AppDesign::dark()
{
    // A function-local static is initialised once on first call, and that initialisation is
    // thread-safe in C++11 and later.
    static const AppDesign design(Kind::dark);
    return design;
}

const AppDesign &AppDesign::light()
{
    static const AppDesign design(Kind::light);
    return design;
}

const AppDesign &AppDesign::fallback()
{
    static const AppDesign design(Kind::fallback);
    return design;
}

void AppDesign::installFontSubstitution()
{
    // When the named family is not installed, Qt resolves fonts of that family to the substitute.
    QFont::insertSubstitution(QString::fromLatin1(familyName), QString::fromLatin1(substituteFamily));
}

TextStyle AppDesign::style(int size, int baseWeight, qreal letterSpacing, std::optional<QColor> color,
                           int fontWeight) const
{
    QFont font(QString::fromLatin1(familyName));
    font.setPixelSize(size);
    // An explicit fontWeight above zero wins; otherwise the fallback uses 400 and the others use
    // baseWeight. For example, p1Style with weight 0 gives 500 in dark, 400 in light and 400 in
    // the fallback, while weight 900 gives 900 in all three.
    font.setWeight(static_cast<QFont::Weight>(fontWeight > 0 ? fontWeight : (m_plain ? 400 : baseWeight)));
    // Only p1 and p2 pass a non-zero spacing (0.5 px absolute), and the fallback drops it.
    if (letterSpacing != 0 && !m_plain) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return {font, color.value_or(m_text)};
}

TextStyle AppDesign::h0Style() const { return style(40, m_headlineWeight, 0, {}, 0); }
TextStyle AppDesign::h1Style() const { return style(32, m_headlineWeight, 0, {}, 0); }
TextStyle AppDesign::h2Style(std::optional<QColor> color, int fontWeight) const
{
    return style(28, m_headlineWeight, 0, color, fontWeight);
}
TextStyle AppDesign::h3Style(std::optional<QColor> color, int fontWeight) const
{
    return style(24, m_headlineWeight, 0, color, fontWeight);
}
TextStyle AppDesign::h4Style(std::optional<QColor> color, int fontWeight) const
{
    return style(20, m_headlineWeight, 0, color, fontWeight);
}
TextStyle AppDesign::p1Style(std::optional<QColor> color, int fontWeight) const
{
    return style(16, m_headlineWeight, 0.5, color, fontWeight);
}
TextStyle AppDesign::p2Style(std::optional<QColor> color, int fontWeight) const
{
    return style(12, m_headlineWeight, 0.5, color, fontWeight);
}
// The c styles pass 900 as the base weight, but in the fallback that base is ignored, so c1 and c2
// render at 400 there.
TextStyle AppDesign::c1Style(QColor color) const { return style(66, 900, 0, color, 0); }
TextStyle AppDesign::c2Style(QColor color) const { return style(55, 900, 0, color, 0); }
TextStyle AppDesign::c3Style(QColor color, int fontWeight) const { return style(48, 900, 0, color, fontWeight); }

// Only the exact class "small" gets the p2 font; any other string, including an unknown one, gets
// p1.
QFont AppDesign::paragraph(const QString &widthClass, int fontWeight) const
{
    return widthClass == QLatin1String("small") ? p2(fontWeight) : p1(fontWeight);
}
