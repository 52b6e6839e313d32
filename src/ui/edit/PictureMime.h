// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QMimeData;
class QWidget;

namespace vekss {

// What another program is handed for a picture, on the clipboard or by a drag: the toolkit's
// own image and the same picture as image/png, which chat programs and browsers take.
QMimeData* pictureMimeData(const QImage& picture);

// Adds the file at path as file managers and chat programs take a file: text/uri-list and
// x-special/gnome-copied-files (a copy, not a move). Nothing for an empty path.
void addFileToMime(QMimeData& data, const QString& path);

// Drags data out of source as a copy, showing its picture (if any) small under the pointer.
// The drag owns data.
void dragOut(QWidget* source, QMimeData* data);

} // namespace vekss
