#pragma once

#include "InfoWindow.h"

class QLabel;

// The author window: the author's picture with a tooltip, nothing else.
class TAutor : public InfoWindow
{
public:
    explicit TAutor(QWidget *parent = nullptr);

    QLabel *ZorbelBild;
};
