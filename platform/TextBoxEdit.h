#pragma once

#include <QPlainTextEdit>

// The window's text boxes: a QPlainTextEdit whose long lines are held as
// several blocks (SoftBreaks.h). Keys, copying and pasting treat a soft break
// as no character at all: Backspace before one deletes the character before
// it, Return makes a line break of its own, a copy leaves it out and a paste
// of a long line is broken softly.
class TextBoxEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextBoxEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
