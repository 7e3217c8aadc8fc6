// TZvTextFileViewer, a string grid that shows a text file line by line in column 0 and
// can arrange the lines into columns, by a separator character (NeuAufbau) or one
// column per character with bars at chosen positions (SetColMode).
#pragma once

#include "platform/vcl/grids.h"

#include <array>
#include <string>

class TZvTextFileViewer : public zv::vcl::TStringGrid {
public:
    explicit TZvTextFileViewer(zv::vcl::TComponent* owner);

    const std::string& filename() const { return FFileName; }
    // A new, non-empty name is stored and its lines are loaded.
    void setFilename(const std::string& name);
    bool IsOpen() const { return FIsOpen; }
    // True loads the lines of filename into column 0 (false when the file cannot be
    // read: column 0 stays empty and one message says so); false clears column 0.
    void setIsOpen(bool on);

    // Rebuilds the display in separator mode.
    void NeuAufbau();
    // Spreads the lines into one column per character.
    void SetColMode();

    bool zvTrennzZusammen = false;
    char zvTrennz = ';';
    char zvTextZeichen = 0;
    std::uint8_t zvTrennzMode = 0;
    int zvTextBreite = 0;
    // Column-break positions for SetColMode, 1..52 (index 0 unused); 0 or less: free.
    std::array<int, 53> zvTrenner{};

private:
    void leereSpalte0();
    std::string FFileName;
    bool FIsOpen = false;
};
