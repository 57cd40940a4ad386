#pragma once

#include "FakeDialogs.h"
#include "Languages.h"
#include "PlainTexts.h"
#include "analysis/Decoding.h"
#include "app/Windows.h"
#include "mainwindow/CodeRowState.h"
#include "mainwindow/CodeTextRow.h"
#include "mainwindow/MonosubForm.h"
#include "mainwindow/PuzzleSession.h"
#include "platform/QtText.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

// The program's windows as start-up creates them, with scripted dialogs.
class WindowFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        windows = std::make_unique<Windows>(dialogs, languages());
        windows->Monosub.show();
    }
    // Every command, a failed one too, leaves the cursor as it found it.
    void TearDown() override
    {
        form.reset();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is still on";
        windows.reset();
    }

    TMonosub &w() { return windows->Monosub; }
    // The window's form by its object names.
    MonosubForm &ui()
    {
        if (!form)
            form.emplace(w());
        return *form;
    }
    static LinkedLanguages &languages() { return testsupport::linkedLanguages(); }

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
        ui().Codieren->trigger();
        ui().CodeBox->setPlainText(text);
        dialogs.inputAnswers.push_back(startNumber);
        ui().Start->trigger();
    }
    static QString joined(const QTableWidget &row) { return cells(row).join(QString()); }
    // The code-text row's cell under a plain letter.
    QTableWidgetItem &cell(char letter) { return *ui().CTA->item(0, letter - 'a'); }
    // The right box as Start would write it from the row as it stands.
    QString decodedByRow()
    {
        return toQString(decodeWithCells(toText(ui().CodeBox->toPlainText()),
                                         w().codeTextRow().cells())
                             .decoded);
    }
    // Shortcuts reach the active window only.
    void activateMainWindow()
    {
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    int fixedCount()
    {
        int count = 0;
        for (bool fixed : w().codeTextRow().fixed())
            count += fixed;
        return count;
    }
    // The German opening text coded with a fixed alphabet, as a pupil gets it.
    static QString codedGermanOpening()
    {
        const QString alphabet = QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM");
        QString coded = toQString(testsupport::germanOpening);
        for (QChar &c : coded) {
            const char16_t lower = c.toLower().unicode();
            if (lower >= u'a' && lower <= u'z')
                c = alphabet[lower - u'a'];
        }
        return coded;
    }
    // Writes the code-text row as a count or an encoding does: every cell
    // free. A typed cell would be fixed; tests type through the cell itself.
    void rewriteRow(const QString &oneEach)
    {
        w().codeTextRow().rewrite(alphabetCells(toText(oneEach)));
    }

    FakeDialogs dialogs;
    std::unique_ptr<Windows> windows;
    std::optional<MonosubForm> form;
};
