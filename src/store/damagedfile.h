// A damaged database file, told to the user once per opening of the file, wherever the
// program meets the damage first (a list, a dialog, a window, the table layer itself):
// by the file's name, with what was not done and what the user can do about it, never by
// the name of the table that met it. Every further table of that file meets the same
// damage without a word; a new opening of the file (the next start) tells it again.
#pragma once

#include <string>

namespace zv::sqlite {
class Connection;
}

class ToBeschaedigteDatei {
public:
    // Tells that the file of connection c is damaged, unless that opening of the file has
    // been told so already. nichtGetan says what was not done (empty: nothing to add).
    // Without a connection (a file that could not be opened) the file named is told.
    // erneut: told whether or not it was told before, as the answer to a step the user
    // asked for that the damage stops (a button that does nothing must say why).
    static void Melde(const zv::sqlite::Connection* c, const std::string& datei, const std::string& nichtGetan,
                      bool erneut = false);
    // Whether the damage of this opening of the file has been told.
    static bool Gemeldet(const zv::sqlite::Connection& c);
    // The message: the file's name (as the log's file where it holds the logbooks), what
    // was not done, and what the user can do.
    static std::string Text(const std::string& datei, const std::string& nichtGetan);
};
