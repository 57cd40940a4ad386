#pragma once

#include <atomic>
#include <functional>

// Runs `work` on a thread of its own while the window waits for it: the
// windows stay drawn, the user's keys and clicks are dropped (so a held
// shortcut does not queue one run after another), and Esc asks the work to
// stop through the flag it is given. Whether the work ran to its end
// without Esc; after Esc what it ended with is dropped, a failure too. An
// exception of the work is raised here, in the window's thread.
bool runWhileWindowWaits(const std::function<void(const std::atomic<bool> &cancelled)> &work);

// The same for work that may block where no flag reaches it (a read or a
// write on a network mount that stopped answering): Esc gives the window
// back at once, and the work, left on its thread, ends when it can, its
// result dropped. So the work must own everything it uses. False after Esc.
bool runAbandonableWhileWindowWaits(std::function<void()> work);
