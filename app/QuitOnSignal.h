#pragma once

#include <functional>

class QCoreApplication;

// SIGTERM (a session ending, a package test), SIGHUP (a logout) and SIGINT
// end the event loop the normal way, so the program quits cleanly instead
// of being killed. Nobody is there to answer the close question then, so it
// is not asked; `beforeQuit` runs first, on the event loop's thread, to keep
// the unsaved work.
void quitOnTerminationSignals(QCoreApplication &application,
                              std::function<void()> beforeQuit = {});
