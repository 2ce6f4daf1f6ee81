#pragma once
// The trainee's road into a session: case choice, premedication, monitoring-equipment choice,
// the theatre view, the evaluation and the about window. Installing gives the session flow its
// chain windows and the main window the items that open them.
namespace qv {
class Program;
void InstalleraVagen(Program& p);
}  // namespace qv
