// The opt-in debug protocol: when "protokoll.dat" lies in the current folder at the
// first protocol call of a run (after the settings exist), it is deleted and every
// later call of this run appends one line " dd.mm hh:mm:ss text" to a fresh file.
#pragma once

#include <string>

void SchreibeProtokoll(const std::string& s);
// Trace hook for a module and a step; does nothing.
void ProtokollSchritt(const std::string& modul, const std::string& text);
