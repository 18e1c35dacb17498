/*
 * Checks AppDesign's text-style getters against fixed sizes, weights, letter spacing, font family
 * and colours, and checks that DesignSystem emits designChanged only when setDark really changes
 * the theme.
 */
#include "utils/app_design.h"
#include "utils/design_system.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

TEST(AppDesignTest, StylesKeepSizeWeightSpacingAndTakeTheThemeTextColour)
{
    // An empty colour argument falls back to the theme's text colour, here the light theme's
    // 0x141414, while the weight argument 900 is kept.
    const TextStyle p1 = AppDesign::light().p1Style({}, 900);
    EXPECT_EQ(p1.font.pixelSize(), 16);
    EXPECT_EQ(p1.font.weight(), 900);
    EXPECT_DOUBLE_EQ(p1.font.letterSpacing(), 0.5);
    EXPECT_EQ(p1.font.family(), QStringLiteral("ZorvantelSans"));
    EXPECT_EQ(p1.color, QColor(0x14, 0x14, 0x14));

    struct Case {
        const AppDesign &design;
        TextStyle style;
        int size;
        int weight;
    };
    // The same style can differ between themes: h0 is size 40 in both, but weight 500 when dark
    // and 400 when light.
    const Case cases[] = {
        {AppDesign::dark(), AppDesign::dark().h0Style(), 40, 500},
        {AppDesign::light(), AppDesign::light().h0Style(), 40, 400},
        {AppDesign::dark(), AppDesign::dark().p2Style(), 12, 500},
        {AppDesign::light(), AppDesign::light().c1Style(Qt::red), 66, 900},
        {AppDesign::dark(), AppDesign::dark().c3Style(Qt::red, 500), 48, 500},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.style.font.pixelSize(), c.size);
        EXPECT_EQ(c.style.font.weight(), c.weight);
    }
    EXPECT_EQ(AppDesign::dark().h2Style().color, QColor(Qt::white));
    // A colour passed in wins over the dark theme's white.
    EXPECT_EQ(AppDesign::dark().h2Style(QColor(Qt::red)).color, QColor(Qt::red));
    EXPECT_EQ(AppDesign::fallback().p1Style().font.family(), QStringLiteral("ZorvantelSans"));
}

TEST(AppDesignTest, DesignSystemChangesOnlyForADifferentDesign)
{
    DesignSystem system;
    int changes = 0;
    QObject::connect(&system, &DesignSystem::designChanged, [&changes] { ++changes; });
    // DesignSystem starts dark, so setDark(true) changes nothing and must not signal.
    EXPECT_TRUE(system.dark());
    system.setDark(true);
    EXPECT_EQ(changes, 0);
    system.setDark(false);
    EXPECT_EQ(changes, 1);
    // After the switch, design() exposes the light theme's text colour through its "text"
    // property.
    EXPECT_EQ(system.design()->property("text").value<QColor>(), QColor(0x14, 0x14, 0x14));
}

} // namespace
