#pragma once

#include <QQuickImageProvider>

/**
 * Draws the module's SVG icons at the size asked, optionally tinted: "image://icon/<asset>?color=<#rrggbb>". The
 * tint replaces every drawn pixel's colour and keeps its coverage, so one white drawing serves every theme colour.
 * Works on every scene-graph backend (no shader effects).
 */
class TintedIconProvider final : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "icon";

    TintedIconProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
