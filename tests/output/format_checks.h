// Independent checks of written export files: the strict ADIF reader (tcadif, run with
// Node.js), and our strict readers of Cabrillo 3.0 and REG1TEST. Each answers the
// problems it found, one text per problem; an empty list means the file passed.
#pragma once

#include <string>
#include <vector>

namespace formatcheck {

// Reads an ADI file with tcadif; qsos receives the number of records it read. A missing
// reader or Node.js is reported as a problem, never passed over.
std::vector<std::string> Adif(const std::string& pfad, int& qsos);

// The token places of a kind's QSO lines: exchange tokens sent and received.
struct CabrilloVorlage {
    int gesendet = 2;
    int empfangen = 2;
};
std::vector<std::string> Cabrillo(const std::string& text, CabrilloVorlage vorlage);

std::vector<std::string> Edi(const std::string& text);

} // namespace formatcheck
