#pragma once

class QCoreApplication;

// SIGTERM (a session ending, a package test) and SIGINT end the event loop
// the normal way, so the program quits cleanly instead of being killed.
// Nobody is there to answer the close question then, so it is not asked.
void quitOnTerminationSignals(QCoreApplication &application);
