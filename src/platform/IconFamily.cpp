/*
 * Walks the chunks of an icon file, decodes those whose body is PNG and keeps a single best
 * candidate along the way, which is scaled once at the end.
 */
#include "platform/IconFamily.h"

#include <QFile>
#include <QtEndian>

namespace platform {

namespace {
constexpr qint64 kMaxIconFileBytes = 8 << 20;
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
}  // namespace

QImage IconFamily::open(const QString& path, int size) {
    QFile f(path);
    if (f.size() > kMaxIconFileBytes || !f.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray data = f.readAll();
    if (data.size() < 8 || !data.startsWith("icns")) return QImage();
    const qint64 total =
        std::min<qint64>(qFromBigEndian<quint32>(data.constData() + 4), data.size());
    QImage best;
    // A chunk's length counts its own 8-byte header, so a length under 8 could stall the walk or
    // turn it back.
    for (qint64 at = 8; at + 8 <= total;) {
        const qint64 length = qFromBigEndian<quint32>(data.constData() + at + 4);
        if (length < 8 || at + length > total) break;  // damaged: keep what was read
        const QByteArray body = data.mid(at + 8, length - 8);
        if (body.startsWith(QByteArray(kPngSignature, 8))) {
            QImage image;
            if (image.loadFromData(body, "PNG")) {
                // For size 32 and widths 16, 128, 64 in file order: 16 is taken first, 128
                // replaces it as larger, then 64 as the smaller one that still suffices.
                const bool better = best.isNull() ||
                                    (best.width() < size && image.width() > best.width()) ||
                                    (image.width() >= size && image.width() < best.width());
                if (better) best = image;
            }
        }
        at += length;
    }
    if (best.isNull()) return best;
    return best.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace platform
