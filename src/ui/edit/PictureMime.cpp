// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/PictureMime.h"

#include <QBuffer>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace vekss {

// Builds what the clipboard or a drag carries for a picture. pictureMimeData() makes the object,
// addFileToMime() can add a file to it, and dragOut() passes it to a QDrag, which owns it from
// then on.
QMimeData* pictureMimeData(const QImage& picture) {
    auto* data = new QMimeData;
    if (picture.isNull()) {
        return data;
    }
    data->setImageData(picture);
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is added only when encoding succeeded; the image set above stays available either
    // way.
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG")) {
        data->setData(QStringLiteral("image/png"), png);
    }
    return data;
}

void addFileToMime(QMimeData& data, const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    data.setUrls({url});
    data.setData(QStringLiteral("x-special/gnome-copied-files"),
                 QByteArrayLiteral("copy\n") + url.toEncoded());
}

void dragOut(QWidget* source, QMimeData* data) {
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (!picture.isNull()) {
        drag->setPixmap(QPixmap::fromImage(
            picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Returns once the drag has ended; Qt deletes the QDrag itself.
    drag->exec(Qt::CopyAction);
}

} // namespace vekss
