/*
 * Turns icon and bitmap resources into Qt pictures. The XPM images give the 100 % pictures, and
 * when a resource also has an SVG drawing, renderDrawing draws it at the extra scales in kScales.
 * AfxLoadIcon adds a drawn size only where no XPM and no earlier drawing has it. AfxLoadIconImage
 * picks one size from that icon at the application's pixel ratio. AfxLoadBitmapPicture cuts one
 * cell out of a strip, both from the XPM and from the strip drawn at each scale.
 */
#include "platform/gui/images.h"

#include "platform/core/resources.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The scales beyond 100 % that get a picture of their own; others use the nearest.
constexpr int kScales[] = {2, 3};

// A drawing in as many device pixels as asked, transparent where it draws nothing.
QPixmap renderDrawing(const char* svg, QSize pixels)
{
    QSvgRenderer renderer{QByteArray(svg)};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The fill comes before painting because a new QImage holds undefined pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QIcon AfxLoadIcon(UINT id)
{
    QIcon icon;
    const IconResource* resource = AfxFindIcon(id);
    if (!resource)
        return icon;
    QList<int> sizes;
    for (const char* const* xpm : resource->images) {
        const QPixmap image(xpm);
        icon.addPixmap(image);
        sizes << image.width();
    }
    if (!resource->svg)
        return icon;
    // Where no image of the resource has the size, the drawing gives it.
    QList<int> drawn;
    for (const int size : std::as_const(sizes)) {
        for (const int scale : kScales) {
            const int pixels = size * scale;
            // Example: XPMs of 16 and 32 pixels ask for 32 and 48, then 64 and 96. 32 is already
            // an XPM and is skipped, so the drawing adds 48, 64 and 96.
            if (sizes.contains(pixels) || drawn.contains(pixels))
                continue;
            icon.addPixmap(renderDrawing(resource->svg, QSize(pixels, pixels)));
            drawn << pixels;
        }
    }
    return icon;
}

QPixmap AfxLoadIconImage(UINT id, int size)
{
    return AfxLoadIcon(id).pixmap(QSize(size, size), qApp->devicePixelRatio());
}

QPixmap AfxLoadBitmap(UINT id)
{
    const BitmapResource* resource = AfxFindBitmap(id);
    return resource ? QPixmap(resource->xpm) : QPixmap();
}

QIcon AfxLoadBitmapPicture(UINT id, int index, QSize size)
{
    QIcon icon;
    const BitmapResource* resource = AfxFindBitmap(id);
    if (!resource)
        return icon;
    const QPixmap strip(resource->xpm);
    icon.addPixmap(strip.copy(QRect(QPoint(index * size.width(), 0), size)));
    if (!resource->svg)
        return icon;
    for (const int scale : kScales) {
        // The whole strip is drawn at the scale and then cut. For cell 2 of 16-pixel pictures at
        // scale 3, the cut is 48 pixels wide and starts at x 96.
        const QPixmap drawn = renderDrawing(resource->svg, strip.size() * scale);
        icon.addPixmap(drawn.copy(QRect(QPoint(index * size.width() * scale, 0), size * scale)));
    }
    return icon;
}
