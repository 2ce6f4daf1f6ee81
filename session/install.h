#pragma once
// Puts every window of the simulator into the program: the trainee's road, the teaching views,
// the working windows and the saved simulations' dialogs, each with the menu items that open it.
namespace qv {

class Program;

void InstalleraFonster(Program& p);

}  // namespace qv
