// Maidenhead locator arithmetic: checking and completing locators, converting them to
// and from degrees (with minutes, seconds and direction letters), the great-circle
// distance in km (111.12 km per degree of arc) and the beam heading, and the point of a
// locator square on the world-map picture.
//
// Conventions: the position of a locator is the centre of its six-character sub-square.
// The internal longitude `gl` counts degrees east, 0 <= gl < 360 (field A = 180,
// field J = 0), so west longitudes lie between 180 and 360; latitudes are north positive.
//
// The conversions are static; the one process-wide instance, Locator(), holds what
// belongs to the process: the own position written by SetLaengeBreiteSetup (settings
// values until the settings object takes them over), the protocol hook of LocLoc2Entf and
// the cached own latitude of GradGrad2Entf.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ToLocator {
public:
    // Back to the state after creation: own position 0/0, no protocol hook, empty cache.
    void reset();

    // Every character present valid for its place (A..R, A..R, 0..9, 0..9, A..X, A..X;
    // upper case only). The length is not checked, but a seventh character has no
    // valid form.
    static bool CheckLocPrim(const std::string& Loc);

    // The full conversion; false for an invalid locator (all outputs 0 and blank).
    // Entf true keeps gl in its 0..360 east form; false gives a west longitude as a
    // positive number.
    static bool Loc2GradEx(const std::string& Loc, int& Lg, int& Lm, int& Ls, int& Bg, int& Bm, int& Bs,
                           double& gl, double& gb, double& Lmd, double& Bmd, char& LRicht, char& BRicht,
                           bool Entf);
    static bool Loc2Grad(const std::string& Loc, double& Long, double& Lat);
    static void GetLaengeBreite_(const std::string& Loc, double& L, double& B);
    // Map form: longitude -180..180 east positive.
    static bool Loc2GradKarte(const std::string& Loc, double& Long, double& Lat);

    // Six-character locator of a position; repairs invalid direction letters. A position
    // outside the globe gives an empty locator.
    static void GradEx2Loc(int Lg, int Lm, int Ls, int Bg, int Bm, int Bs, char& LRicht, char& BRicht,
                           std::string& Loc);
    static void Grad2Loc(double lon, double lat, std::string& Loc);
    static void Grad2GradMin(double lon, double lat, int& lg2, int& lm2, int& bg2, int& bm2, char& lr2,
                             char& br2);

    // Distance (km) and beam (degrees) from EigLoc to GegLoc; Laenge receives the other
    // longitude in radians. False when either locator is invalid.
    static bool LocLoc2EntfEx(const std::string& EigLoc, const std::string& GegLoc, double& Entf,
                              double& Beam, double& Laenge);
    static bool LocGrad2EntfEx(const std::string& EigLoc, double lon, double lat, double& Entf,
                               double& Beam, double& Laenge);
    static bool LocGrad2Entf(const std::string& EigLoc, double lon, double lat, double& Entf,
                             double& Beam);
    // Distance and beam between two positions in degrees.
    static void GradGrad2Entf(double eigLaenge, double eigBreite, double lon, double lat, double& Entf,
                              double& Beam);
    // Point of the locator's square on the world-map picture; unchanged when invalid.
    static void Loc2WeltCluster(const std::string& Loc, std::uint16_t& xw, std::uint16_t& yw);

    // LocLoc2EntfEx plus a protocol line naming the caller (none for an empty woher or
    // "Glanzpunkt").
    bool LocLoc2Entf(const std::string& EigLoc, const std::string& GegLoc, double& Entf, double& Beam,
                     const std::string& woher) const;

    // Writes the position of the locator (0/0 when invalid) as the own station's
    // longitude and latitude.
    void SetLaengeBreiteSetup(const std::string& Loc);
    double getEigLaenge() const { return eigLaenge_; }
    double getEigBreite() const { return eigBreite_; }
    void setEigLaengeBreite(double laenge, double breite) {
        eigLaenge_ = laenge;
        eigBreite_ = breite;
    }

    // Receiver of the protocol lines; the program's protocol object writes nothing, so
    // none is installed by default.
    void setProtokollHook(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }

private:
    double eigLaenge_ = 0;
    double eigBreite_ = 0;
    std::function<void(const std::string&)> hook_;
};

// The process-wide locator object.
ToLocator& Locator();
