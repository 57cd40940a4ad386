#pragma once

#include "FakeDialogs.h"
#include "app/Windows.h"
#include "platform/QtText.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

// The program's windows as start-up creates them, with scripted dialogs.
class WindowFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        windows = std::make_unique<Windows>(dialogs);
        windows->Monosub.show();
    }
    // Every command, a failed one too, leaves the cursor as it found it.
    void TearDown() override
    {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is still on";
        windows.reset();
    }

    TMonosub &w() { return windows->Monosub; }

    static QStringList cells(const QTableWidget &row)
    {
        QStringList texts;
        for (int c = 0; c < row.columnCount(); ++c)
            texts << row.item(0, c)->text();
        return texts;
    }
    // Encodes the text through the window, answering the start-number box with
    // startNumber (nullopt: Abbrechen).
    void encode(const QString &text, const std::optional<QString> &startNumber)
    {
        w().Codieren->trigger();
        w().CodeBox->setPlainText(text);
        dialogs.inputAnswers.push_back(startNumber);
        w().Start->trigger();
    }
    static QString joined(const QTableWidget &row) { return cells(row).join(QString()); }
    static void setCells(QTableWidget &row, const QString &oneEach)
    {
        for (int c = 0; c < 26; ++c)
            row.item(0, c)->setText(c < oneEach.size() ? QString(oneEach[c]) : QString());
    }

    FakeDialogs dialogs;
    std::unique_ptr<Windows> windows;
};
