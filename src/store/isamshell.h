// The engine of the older table files, installed at program start so that the table
// layer can copy old tables into SQLite once.
#pragma once

namespace zv::store {

// Installs the ISAM engine's shell (before the table layer starts it).
void InstalliereIsamShell();

} // namespace zv::store
