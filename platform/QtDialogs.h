#pragma once

#include "Dialogs.h"

class QFileDialog;
class QPrintPreviewDialog;

// The open and save dialogs' settings, with icons and types told by the
// file name alone (NameOnlyIconProvider), so that listing a folder never
// reads a file in it.
void configureFileDialog(QFileDialog &dialog, const FileDialogSettings &settings);

// The preview opens showing a whole page's width, as a sheet is read.
void fitPreviewToWidth(QPrintPreviewDialog &preview);

class QtDialogs : public Dialogs
{
public:
    MessageAnswer messageBox(const QString &text, MessageKind kind,
                             MessageButtons buttons) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    std::optional<QString> openFileName(const FileDialogSettings &settings) override;
    std::optional<QString> saveFileName(const FileDialogSettings &settings) override;
    void errorBox(const QString &message) override;
    void showModal(QDialog &window) override;
    PrintOutcome printWithPreview(
        const std::function<void(QPagedPaintDevice &)> &paint) override;
    void openUrl(const QUrl &url) override;
};
