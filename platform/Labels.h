#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// A label of the form at its fixed place, named for the tests and the
// accessibility tree; Label is QLabel or one of its kind (HoverLabel).
template <typename Label = QLabel>
Label *addLabel(QWidget *parent, const char *name, const QString &caption, QRect geometry,
                const QFont &font)
{
    auto *label = new Label(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}
