// The line writer of the SQL monitor window of the browse lists. The table layer's
// trace offers its lines here; they are written only while a monitor window is
// registered (nothing in the program registers one).
#pragma once

#include <functional>
#include <string>

// The monitor window's memo: receives each finished line.
using SQLMonitorFenster = std::function<void(const std::string& zeile)>;

// Registers the monitor window (an empty function unregisters it).
void SQLMonitorSetzen(SQLMonitorFenster fenster);
bool SQLMonitorAktiv();
// Writes "h:m:s:hundredths" (no leading zeros) followed by the text as one line.
void SQLMonitorZeile(const std::string& text);
