#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** A text style: the font and the colour it is drawn in. */
struct TextStyle {
    QFont font;
    QColor color;
};

/**
 * One immutable set of design tokens: the palette by role, the font family and the text styles. There are two, dark
 * and light (`AppDesign::dark()`, `AppDesign::light()`); screens reach the current one through `DesignSystem`.
 *
 * Style getters build a new style from the base one: family, size, weight (replaced by `fontWeight` when given, > 0),
 * letter spacing, and the colour given or else `text`. From QML the getters return the font; the colour is `text`
 * unless the view picks another.
 */
class AppDesign : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppDesign comes from DesignSystem")

    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QColor primary MEMBER m_primary CONSTANT)
    Q_PROPERTY(QColor primaryDark MEMBER m_primaryDark CONSTANT)
    Q_PROPERTY(QColor text MEMBER m_text CONSTANT)
    Q_PROPERTY(QColor overlaySurface MEMBER m_overlaySurface CONSTANT)
    Q_PROPERTY(QColor outline MEMBER m_outline CONSTANT)
    Q_PROPERTY(QColor disabled MEMBER m_disabled CONSTANT)
    Q_PROPERTY(QColor inputOutline MEMBER m_inputOutline CONSTANT)
    Q_PROPERTY(QColor dangerRed MEMBER m_dangerRed CONSTANT)
    Q_PROPERTY(QColor dangerSurface MEMBER m_dangerSurface CONSTANT)
    Q_PROPERTY(QColor warningAmber MEMBER m_warningAmber CONSTANT)
    Q_PROPERTY(QColor infoSurface MEMBER m_infoSurface CONSTANT)
    Q_PROPERTY(QColor selectedSurface MEMBER m_selectedSurface CONSTANT)
    Q_PROPERTY(QColor dangerCard MEMBER m_dangerCard CONSTANT)
    Q_PROPERTY(QColor warningCard MEMBER m_warningCard CONSTANT)
    Q_PROPERTY(QColor buttonSurface MEMBER m_buttonSurface CONSTANT)
    Q_PROPERTY(QColor cardSurface MEMBER m_cardSurface CONSTANT)
    Q_PROPERTY(QColor divider MEMBER m_divider CONSTANT)
    Q_PROPERTY(QColor inactive MEMBER m_inactive CONSTANT)
    Q_PROPERTY(QColor muted MEMBER m_muted CONSTANT)
    Q_PROPERTY(QColor menuSurface MEMBER m_menuSurface CONSTANT)
    Q_PROPERTY(QColor inputText MEMBER m_inputText CONSTANT)
    /** The card colour of the snackbar and other raised notices. */
    Q_PROPERTY(QColor secondary MEMBER m_secondary CONSTANT)

public:
    /** The family name every text asks for; a free font stands behind it (`installFontSubstitution`). */
    static constexpr const char *familyName = "ZorvantelSans";

    static const AppDesign &dark();
    static const AppDesign &light();
    /** The design used where no `DesignSystem` holds one: only white and black, plain styles. */
    static const AppDesign &fallback();

    /** Makes "ZorvantelSans" resolve to the free family the application ships with. Once, before any text. */
    static void installFontSubstitution();

    [[nodiscard]] bool isDark() const { return m_dark; }
    [[nodiscard]] QString fontFamily() const { return QString::fromLatin1(familyName); }

    // Styles with their colour, for C++ callers.
    [[nodiscard]] TextStyle h0Style() const;
    [[nodiscard]] TextStyle h1Style() const;
    [[nodiscard]] TextStyle h2Style(std::optional<QColor> color = {}, int fontWeight = 0) const;
    [[nodiscard]] TextStyle h3Style(std::optional<QColor> color = {}, int fontWeight = 0) const;
    [[nodiscard]] TextStyle h4Style(std::optional<QColor> color = {}, int fontWeight = 0) const;
    [[nodiscard]] TextStyle p1Style(std::optional<QColor> color = {}, int fontWeight = 0) const;
    [[nodiscard]] TextStyle p2Style(std::optional<QColor> color = {}, int fontWeight = 0) const;
    [[nodiscard]] TextStyle c1Style(QColor color) const;
    [[nodiscard]] TextStyle c2Style(QColor color) const;
    [[nodiscard]] TextStyle c3Style(QColor color, int fontWeight = 0) const;

    // The fonts of the same styles, for views. `fontWeight` 0 keeps the style's weight.
    Q_INVOKABLE [[nodiscard]] QFont h0() const { return h0Style().font; }
    Q_INVOKABLE [[nodiscard]] QFont h1() const { return h1Style().font; }
    Q_INVOKABLE [[nodiscard]] QFont h2(int fontWeight = 0) const { return h2Style({}, fontWeight).font; }
    Q_INVOKABLE [[nodiscard]] QFont h3(int fontWeight = 0) const { return h3Style({}, fontWeight).font; }
    Q_INVOKABLE [[nodiscard]] QFont h4(int fontWeight = 0) const { return h4Style({}, fontWeight).font; }
    Q_INVOKABLE [[nodiscard]] QFont p1(int fontWeight = 0) const { return p1Style({}, fontWeight).font; }
    Q_INVOKABLE [[nodiscard]] QFont p2(int fontWeight = 0) const { return p2Style({}, fontWeight).font; }
    Q_INVOKABLE [[nodiscard]] QFont c1() const { return c1Style(m_text).font; }
    Q_INVOKABLE [[nodiscard]] QFont c2() const { return c2Style(m_text).font; }
    Q_INVOKABLE [[nodiscard]] QFont c3(int fontWeight = 0) const { return c3Style(m_text, fontWeight).font; }
    /** The paragraph font for a window-width class: `p2` on small windows, `p1` otherwise. */
    Q_INVOKABLE [[nodiscard]] QFont paragraph(const QString &widthClass, int fontWeight = 0) const;

private:
    enum class Kind { dark, light, fallback };
    explicit AppDesign(Kind kind);

    [[nodiscard]] TextStyle style(int size, int baseWeight, qreal letterSpacing, std::optional<QColor> color,
                                  int fontWeight) const;

    bool m_dark = true;
    bool m_plain = false;
    int m_headlineWeight = 500;
    QColor m_primary, m_primaryDark, m_text, m_overlaySurface, m_outline, m_disabled, m_inputOutline, m_dangerRed,
        m_dangerSurface, m_warningAmber, m_infoSurface, m_selectedSurface, m_dangerCard, m_warningCard,
        m_buttonSurface, m_cardSurface, m_divider, m_inactive, m_muted, m_menuSurface, m_inputText, m_secondary;
};
