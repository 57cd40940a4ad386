#pragma once

#include "InfoWindow.h"

class QLabel;
class QPlainTextEdit;

// The instructions window. What the user types into MemoTip stays until
// the program ends: the window lives for the whole run.
class TRegelnBox : public InfoWindow
{
public:
    explicit TRegelnBox(QWidget *parent = nullptr);

    QLabel *Label1;
    QPlainTextEdit *MemoTip;
};
