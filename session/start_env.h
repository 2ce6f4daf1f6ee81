#pragma once
// What the program puts in order around itself before the application object exists, so that a
// start outside a desktop session (su, ssh, a container, a virtual X server) is quiet and
// leaves nothing behind in the temporary folder.

namespace qv {

// Without XDG_RUNTIME_DIR, Qt warns and makes "runtime-<user>" in the temporary folder, and the
// sound library makes "pulse-<random>" there and a link in ~/.config/pulse, each start anew.
// The program gives them a folder of the user's own instead, "Quorvane/runtime" in the user's
// cache folder (mode 0700, kept from run to run); where that cannot be made nothing changes.
// Also drops the sound library's line that no sound server answers: the program says itself,
// in its message window, that it plays no sound.
void PrepareSurroundings();

}  // namespace qv
