// Comparison of two decimal numbers at a fixed number of places, as texts: both are
// written zero-filled through the picture mask "@@@,@@" (vor places before and nach
// after the separator) and the texts are compared. Numbers too large for the mask are
// all "*" and so equal to each other; the sign is not shown, so -5 equals 5.
#pragma once

#include <cstdint>
#include <string>

// op: "!" differ, "<" x sorts before y, "=" equal, ">" x sorts after y; any other op
// answers false.
bool ZahlenVergleich(std::uint8_t vor, std::uint8_t nach, char op, double x, double y);

// The text under which ZahlenVergleich compares x. A caller that compares many numbers
// with the same fixed ones keeps the texts of the fixed ones and compares texts.
std::string ZahlenVergleichsText(std::uint8_t vor, std::uint8_t nach, double x);
