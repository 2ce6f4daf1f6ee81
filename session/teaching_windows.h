#pragma once
// The teaching views: physiology, pharmacology and the special values. Installing gives the
// main window the items that open them and the refresh their once-a-second read-outs.
class QMdiSubWindow;

namespace qv {
class Program;
class Fysiologi;
class Farmakologi;

void InstalleraUndervisning(Program& p);

// Opens a teaching window (or brings the open one forward) as its menu item does; a saved
// simulation's restore uses these too. Null when the views are not installed.
QMdiSubWindow* VisaFysiologi(Program& p);
QMdiSubWindow* VisaFarmakologi(Program& p);
// The open window, or null.
Fysiologi* FysiologiFonster(Program& p);
Farmakologi* FarmakologiFonster(Program& p);
}  // namespace qv
