/*
 * Renders an SVG from the module's resources into a transparent ARGB image sized to the request,
 * then optionally recolours it with the id's `color` query item.
 */
#include "tinted_icon_provider.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QUrlQuery>

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage TintedIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QUrl url(id);
    const QString asset = url.path();
    // Only the module's own resources: the id never names a file elsewhere.
    if (asset.contains(QLatin1String(".."))) {
        return {};
    }
    QSvgRenderer renderer(QStringLiteral(":/qt/qml/Voltara/") + asset);
    if (!renderer.isValid()) {
        return {};
    }
    QSize target = renderer.defaultSize();
    // A request of 48x48 for a 24x16 drawing gives 48x32, scaled to fit with its ratio kept. An
    // invalid or empty request keeps the default size.
    if (requestedSize.isValid() && !requestedSize.isEmpty()) {
        target = renderer.defaultSize().scaled(requestedSize, Qt::KeepAspectRatio);
    }
    // At least 1x1, so a zero default size still gives a paintable image.
    QImage image(target.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        const QColor tint(QUrlQuery(url).queryItemValue(QStringLiteral("color")));
        if (tint.isValid() && tint.alpha() > 0) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        }
    }
    if (size) {
        *size = image.size();
    }
    return image;
}
