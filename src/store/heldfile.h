// A database file of the program that another program holds (a second copy's long import,
// a database browser's open write transaction): the statement that meets its lock waits a
// moment, then the user is asked, naming the file with its folder, to close the other
// program and whether to try again or to stop (zv::sqlite::Connection::HeldFileQuestion).
// What a stop leaves unsaved, the work that stopped tells.
#pragma once

#include <string>

// The database file `datei` (as its connection names it, perhaps relative to the current
// folder) by its full name, with its folder, as a message shows it.
std::string DateiMitOrdner(const std::string& datei);
// A failure of the table `tabelle` of the database file `datei` as a message tells it: the
// table, what failed, and the file with its folder.
std::string DateiFehlerText(const std::string& datei, const std::string& tabelle, const std::string& text);
// What the user can do about a file another program holds.
std::string GehalteneDateiRat();
// That another program holds the database file `datei` (named with its folder), and what
// to do; nichtsGespeichert: a write stored nothing.
std::string GehalteneDateiText(const std::string& datei, bool nichtsGespeichert);
// The question's text for the database file `datei`, named with its folder.
std::string GehalteneDateiFrage(const std::string& datei);
// Puts the question on every connection of the process (an), or takes it away (the busy
// time-out alone decides then).
void InstalliereGehalteneDateiFrage(bool an);
