/*
 * Looks up the named labels, boxes, tables, menus and actions of a TMonosub while the struct is
 * being constructed, and keeps typed pointers to them. A name that is missing, or that belongs to
 * an object of another type, throws from the constructor, so a finished MonosubForm holds no null
 * pointer. The lookup runs once: what is added to the window or renamed later does not show here.
 */
#pragma once

// The main window's form by the object names its widgets and actions carry,
// found as a screen reader or a test finds them: for the tests, the
// benchmarks and the screenshot scene, which drive the real window. The
// window itself keeps them private.

#include "Monosubstitution.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>

#include <stdexcept>
#include <string>

struct MonosubForm
{
    // Needs a window whose controls and menus exist already, as after TMonosub's constructor; the
    // finds run in the member initialisers below, before this empty body.
    explicit MonosubForm(TMonosub &window) : window(window) {}

    // findChild searches the whole tree below the window, not just direct children, and matches
    // both the type T and the object name. An action sought as a QMenu therefore counts as
    // missing.
    template <typename T>
    static T *find(TMonosub &window, const char *name)
    {
        T *found = window.findChild<T *>(QLatin1String(name));
        if (!found)
            throw std::logic_error(std::string("the main window has no ") + name);
        return found;
    }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // the initialisers below read this reference.
    TMonosub &window;
    // The window owns what these pointers name; they dangle once it is destroyed, so the form must
    // not be used beyond it.
    QLabel *LabelCode = find<QLabel>(window, "LabelCode");
    QLabel *LabelOriginal = find<QLabel>(window, "LabelOriginal");
    // The names stay with the boxes when TMonosub::showCaptions swaps the captions: while
    // encoding, CodeBox is still the left box, though its label then reads "Original".
    QPlainTextEdit *CodeBox = find<QPlainTextEdit>(window, "CodeBox");
    QPlainTextEdit *Original = find<QPlainTextEdit>(window, "Original");
    QLabel *LabelS = find<QLabel>(window, "LabelS");
    QLineEdit *EditH = find<QLineEdit>(window, "EditH");
    QLabel *LabelK = find<QLabel>(window, "LabelK");
    QTableWidget *KTA = find<QTableWidget>(window, "KTA");
    QLabel *LabelC = find<QLabel>(window, "LabelC");
    QTableWidget *CTA = find<QTableWidget>(window, "CTA");
    QLabel *LabelAusgabe = find<QLabel>(window, "LabelAusgabe");
    QPlainTextEdit *Ausgabe = find<QPlainTextEdit>(window, "Ausgabe");
    QStatusBar *Statuszeile = find<QStatusBar>(window, "Statuszeile");
    QMenu *Datei = find<QMenu>(window, "Datei");
    QAction *Neu = find<QAction>(window, "Neu");
    QAction *Laden = find<QAction>(window, "Laden");
    QAction *Speichern = find<QAction>(window, "Speichern");
    QAction *TrennlinieD = find<QAction>(window, "TrennlinieD");
    QAction *Beenden = find<QAction>(window, "Beenden");
    QMenu *Alphabet = find<QMenu>(window, "Alphabet");
    QAction *Standard = find<QAction>(window, "Standard");
    QAction *Erweitert = find<QAction>(window, "Erweitert");
    QMenu *VArt = find<QMenu>(window, "VArt");
    QAction *Decodieren = find<QAction>(window, "Decodieren");
    QAction *Codieren = find<QAction>(window, "Codieren");
    QMenu *Landessprache = find<QMenu>(window, "Landessprache");
    // Only the first two languages have members; the further ones are actions named "Sprache_"
    // plus the language's id.
    QAction *Deutsch = find<QAction>(window, "Deutsch");
    QAction *Englisch = find<QAction>(window, "Englisch");
    QAction *Zaehlen = find<QAction>(window, "Zaehlen");
    QAction *Start = find<QAction>(window, "Start");
    QMenu *Extras = find<QMenu>(window, "Extras");
    QAction *Loesen = find<QAction>(window, "Loesen");
    QAction *Tipp = find<QAction>(window, "Tipp");
    // The cell menu's entry with the same caption is named "Zellefreigeben", so this lookup cannot
    // meet it instead.
    QAction *Freigeben = find<QAction>(window, "Freigeben");
    QAction *TrennlinieX1 = find<QAction>(window, "TrennlinieX1");
    QAction *Diagramm = find<QAction>(window, "Diagramm");
    QAction *Wortmuster = find<QAction>(window, "Wortmuster");
    QAction *TrennlinieX2 = find<QAction>(window, "TrennlinieX2");
    QAction *SchluesselwortCodieren = find<QAction>(window, "SchluesselwortCodieren");
    QAction *UmlauteUmschreiben = find<QAction>(window, "UmlauteUmschreiben");
    QAction *Arbeitsblatt = find<QAction>(window, "Arbeitsblatt");
    QAction *ArbeitsblattPdf = find<QAction>(window, "ArbeitsblattPdf");
    QAction *Loesungsblatt = find<QAction>(window, "Loesungsblatt");
    QAction *LoesungsblattPdf = find<QAction>(window, "LoesungsblattPdf");
    QAction *TrennlinieX4 = find<QAction>(window, "TrennlinieX4");
    QAction *SitzungOeffnen = find<QAction>(window, "SitzungOeffnen");
    QAction *SitzungSpeichern = find<QAction>(window, "SitzungSpeichern");
    QAction *TrennlinieX3 = find<QAction>(window, "TrennlinieX3");
    QAction *Rueckgaengig = find<QAction>(window, "Rueckgaengig");
    QAction *Wiederholen = find<QAction>(window, "Wiederholen");
    QMenu *Hilfe = find<QMenu>(window, "Hilfe");
    QAction *Handbuch = find<QAction>(window, "Handbuch");
    QAction *Tips = find<QAction>(window, "Tips");
    QAction *TrennlinieH = find<QAction>(window, "TrennlinieH");
    QAction *Info = find<QAction>(window, "Info");
};
