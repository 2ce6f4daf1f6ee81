#pragma once
// The trainee's road into a session: case choice, premedication, monitoring-equipment choice,
// the theatre view, the evaluation and the about window. Installing gives the session flow its
// chain windows and the main window the items that open them. Their look is road_style.h.
class QMdiSubWindow;
class QWidget;

namespace qv {

class Program;
class PatientVy;

void InstalleraVagen(Program& p);

// The four working windows of a running simulation, opened in the order the engine needs:
// the theatre view, the patient monitor, then the engine (its first step and timers), the face
// and the anaesthetic machine (whose load writes its record line), and tiled over the theatre:
// theatre view top left, monitor top right, face bottom left, machine bottom right. Each is
// created once per session and found again afterwards.
void OppnaStartfonster(Program& p);
// The theatre view (created hidden when missing); its frame.
QMdiSubWindow* OppnaPatient(Program& p);
// The evaluation and the about window as their menu items open them: made on first use, then
// brought to the front.
QWidget* OppnaUtvardering(Program& p);
QWidget* OppnaOmProgrammet(Program& p);
// The windows while they exist (null otherwise).
PatientVy* Teatervy(Program& p);
QWidget* Utvardering(Program& p);
QWidget* OmProgrammet(Program& p);

}  // namespace qv
