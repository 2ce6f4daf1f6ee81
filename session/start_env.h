#pragma once
// What the program puts in order around itself before the application object exists, so that a
// start outside a desktop session (su, ssh, a container, a virtual X server) is quiet and
// leaves nothing behind in the temporary folder.

namespace qv {

// Without XDG_RUNTIME_DIR, Qt warns and makes "runtime-<user>" in the temporary folder, and the
// sound library makes "pulse-<random>" there and a link in ~/.config/pulse, each start anew.
// The program gives them a folder of the user's own instead, "Quorvane/runtime" in the user's
// cache folder (mode 0700, kept from run to run). Without a home folder (HOME not set) it is a
// folder of its own in the temporary folder instead, removed again as the program ends; where
// neither can be made nothing changes. Also drops the sound library's line that no sound server
// answers: the program says itself, in its message window, that it plays no sound.
void PrepareSurroundings();

// For the test and benchmark programs, which keep no folder of the user's: without
// XDG_RUNTIME_DIR, a new runtime folder in the temporary folder (as without a home folder),
// removed again as the program ends.
void UseATemporaryRuntimeFolder();

// Ctrl-C (SIGINT), SIGTERM and a closed terminal (SIGHUP) end the program without leaving the
// temporary runtime folder behind. The handler only writes to a pipe; the event loop reads it
// and ends the program: in the application's own loop (ExecEndingOnSignals) as a normal end
// with the exit code 128 + the signal's number, inside a modal window by the signal itself once
// the folder is gone. A signal ignored when the program starts (nohup) stays ignored. Needs
// the application object.
void EndOnSignals();
// The application's event loop (QCoreApplication::exec), during which a signal ends it.
int ExecEndingOnSignals();

// Removes the temporary runtime folder, if one was made; the program's normal end does it by
// itself, an end that skips the exit handlers (std::_Exit) calls it first.
void LeaveSurroundings();

// True when the user has no home folder, so that the user's own folders would lie under "/".
bool NoHomeFolder();

}  // namespace qv
