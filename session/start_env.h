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

// Removes the temporary runtime folder, if one was made; the program's normal end does it by
// itself, an end that skips the exit handlers (std::_Exit) calls it first.
void LeaveSurroundings();

// True when the user has no home folder, so that the user's own folders would lie under "/".
bool NoHomeFolder();

}  // namespace qv
