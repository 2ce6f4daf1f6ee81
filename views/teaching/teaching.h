#pragma once
// The teaching views: physiology, pharmacology and the special values. Installing gives the
// main window the items that open them and the refresh their once-a-second read-outs.
namespace qv {
class Program;
void InstalleraUndervisning(Program& p);
}  // namespace qv
