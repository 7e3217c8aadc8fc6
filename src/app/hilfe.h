// The help seam: the windows ask for the help at a numeric context. The program has no
// help viewer, so the installed default does nothing (as when no viewer is present);
// tests install one that records the contexts asked for.
#pragma once

class THilfe {
public:
    virtual ~THilfe() = default;
    // The help at that context.
    virtual void ZeigeKontext(int /*kontext*/) {}
};

// The installed help; the default does nothing.
THilfe& Hilfe();
// Installs a help (not owned); nullptr restores the default.
void InstalliereHilfe(THilfe* hilfe);
