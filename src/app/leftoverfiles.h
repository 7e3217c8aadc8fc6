// Files that replacements killed half-way left in the program's folders.
#pragma once

#include "platform/atomicfile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zv::app {

// At start: where no record lock can be taken in the data folder (whether flock works
// there or not), or where that cannot be asked (the folder cannot be opened), or where
// this user may not write in it (or its file system is mounted read-only), or may not
// write the program's database files there (another user's in a shared folder), one
// message says so with what the user can do, and the answer is false: nothing else is done,
// nothing in any folder is changed or made, and the program ends. Otherwise, in the
// program's data, export and update folders, the sets of files a killed
// process left half replaced are finished or put back, then the new files and kept
// previous contents that killed replacements left there are removed (those of a running
// process, of a set whose writer still runs, and those left for the user stay), and so
// is a file that carried a killed copy's lock of a folder's sets. An export or update
// folder where no record lock can be taken is left as it is: its files of replacements
// are told by name (a previous content whose target is missing with that target), as
// whether a copy of the program is at work on them cannot be told. What became of the sets
// is told in one message, with the journals kept aside at earlier starts and the files
// they leave for the user, at every start while they are there, and with a file carrying
// a folder's sets lock that this user cannot open.
bool RaeumeDateiresteAuf();

// One message telling, member by member, what became of the sets among these that were
// not simply finished: put back, removed because they did not exist before, finished,
// previous content lost, replaced since, no file now (told as what it is), left for the
// user to check (with the names of the kept previous content and of the new file), or
// missing with its previous content not put back where nothing can be locked, a second
// name of its previous content that could not be removed (with why), a journal
// kept aside, a journal that cannot be read and a set that waits because some of its
// files cannot be read (with those files), each with what the user can do about it;
// nothing when there is none. A member left as it is is told once, also where two sets
// name it. Names are shown on one line each.
void MeldeUnterbrocheneErsetzungen(const std::vector<zv::files::InterruptedSet>& saetze);
// The text of that message (empty when there is nothing to tell).
std::string UnterbrocheneErsetzungenText(const std::vector<zv::files::InterruptedSet>& saetze);

// A file that cannot be read (a journal, a lock file, a file of a set) as a message names
// it: its full name and the reason ("... (permission denied)").
std::string NichtLesbareDatei(const std::filesystem::path& datei, int fehler);
// A file that could not be replaced or removed, as a message names it: its full name and
// why ("... (belongs to another user in a folder where only owners may replace files)").
std::string NichtErsetzbareDatei(const zv::files::Refusal& r);
// A folder's full name, as a message shows it: absolute, without a closing separator.
std::filesystem::path VollerOrdner(const std::filesystem::path& ordner);
// What the user can do about a journal that cannot be read.
std::string NichtLesbaresProtokollWasTun();
// The files of a set that cannot be read, one line each (each line begins with "\n").
std::string NichtLesbareDateienEinerErsetzung(const zv::files::InterruptedSet& satz);
// What the user can do about a set that waits because some of its files cannot be read.
std::string NichtLesbareDateienWasTun();
// The file carrying a folder's sets lock that cannot be opened, as a message names it:
// another user's file with the reason (as NichtLesbareDatei), a name under which stands
// no file (a link, a folder) with what stands there.
std::string NichtOeffenbareSperrdatei(const std::filesystem::path& datei, int fehler);
// What the user can do about it: read permission for another user's file; for a name
// under which stands no file, to remove or rename what stands there.
std::string NichtLesbareSperrdateiWasTun(const std::filesystem::path& datei);

} // namespace zv::app
