// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frames/FrameSelection.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vekss {

class ResourceArchive;
class FramePreview;

// "フォトフレーム選択": lists the frames, previews the selected one, says how much comment
// it takes and lets the comment be typed. 選択 is enabled only while a frame whose picture
// could be made is selected; after it the chosen frame, built with the comment, is handed
// over with takeChoice.
class FrameChooserDialog : public QDialog {
    Q_OBJECT

public:
    // With the archive's frame list.
    explicit FrameChooserDialog(const ResourceArchive& archive, QWidget* parent = nullptr);
    FrameChooserDialog(const ResourceArchive& archive, std::vector<FrameEntry> entries,
                       QWidget* parent = nullptr);
    ~FrameChooserDialog() override;

    // The comment, UTF-8 with "\r\n" line ends, in either direction.
    void setCommentText(const std::string& text);
    std::string commentText() const;

    int chosenIndex() const { return selection_.chosenIndex(); }
    bool chosenAllowsComment() const { return selection_.chosenAllowsComment(); }
    FrameChoice takeChoice() { return selection_.takeChoice(); }
    const FrameSelection& selection() const { return selection_; }

public Q_SLOTS:
    void accept() override;

private:
    void buildControls();
    void selectionChanged();

    FrameSelection selection_;
    QListWidget* list_ = nullptr;
    FramePreview* preview_ = nullptr;
    QLabel* guidance_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace vekss
