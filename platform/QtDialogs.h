#pragma once

#include "Dialogs.h"

class QPrintPreviewDialog;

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
