#pragma once

#include "infowindows/About.h"
#include "infowindows/HilfeRegeln.h"
#include "infowindows/Info.h"
#include "mainwindow/Monosubstitution.h"

class Dialogs;
class Languages;

// The program's windows, created in start-up order: the main window first,
// then, hidden, the about box, the instructions window and the author
// window. All of them live until the program ends.
struct Windows
{
    Windows(Dialogs &dialogs, Languages &languages);

    TMonosub Monosub;
    TInfoBox InfoBox;
    TRegelnBox RegelnBox;
    TAutor Autor;
};
