#pragma once
// Puts every window of the simulator into the program: the monitors, the face, the machine,
// the drug dialogs, the record, the lines, the heart-lung machine and defibrillator, the saved
// simulations and the settings, with the menu items that open them, their once-a-second
// refresh and what finishing a session does with each.
namespace qv {
class Program;
void InstalleraFonster(Program& p);
}  // namespace qv
