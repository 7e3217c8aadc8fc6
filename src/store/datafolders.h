// Where the logbook suite keeps its data (ToVerzeichnisse): the suite's data folder,
// found from marker files in the program folder, the registry store, the documents
// folder or, last, the user; the suite's folder list file ("VOVerzeichnisse.dat" or
// "VOFolder.dat", lines "key:folder") loaded from there; and the folder of each kind.
// The data folder found is kept in the settings (external programs group) so that the
// search runs once.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum enumVerzeichnisse {
    eVerzeichnisNichts,
    eVerzeichnisCallbook,
    eVerzeichnisAutobackup,
    eVerzeichnisVelmarlabelPfad,
    eVerzeichnisVelmarAtlasPfad,
    eVerzeichnisDaten,
    eVerzeichnisEinstellungen,
    eVerzeichnisLogbuch,
    eVerzeichnisStatistik,
    eVerzeichnisBackup,
    eVerzeichnisHilfe,
    eVerzeichnisContest,
    eVerzeichnisExport,
    eVerzeichnisDiplom,
    eVerzeichnisWAV,
    eVerzeichnisWAV2,
    eVerzeichnisTemp,
    eVerzeichnisEMailQSL,
    eVerzeichnisUpdate,
    eVerzeichnisImport,
    eVerzeichnisHotImport,
    eVerzeichnisQSLFotos,
    eVerzeichnisEQSLKarten,
    eVerzeichnisOPFotos,
    eVerzeichnisETC,
    eVerzeichnisLotW,
    eVerzeichnisCallbook2,
    eVerzeichnisCallbook3,
    eVerzeichnisCallbook4,
    eVerzeichnisCallbook5,
    eVerzeichnisLotw_TQSL,
    eVerzeichnisLEFavoriten,
    eVerzeichnisLELetzterFavorit,
    eVerzeichnisExportdxccawardcsv,
    eVerzeichnisExportdxccawardadi,
    eVerzeichnisHTMLDruck2,
    eVerzeichnisHTMLDruck13,
    eVerzeichnisHTMLDruck17,
    eVerzeichnisHTMLDruck18,
    eVerzeichnisL1,
    eVerzeichnisL2,
    eVerzeichnisL3,
    eVerzeichnisL4,
    eVerzeichnisL5,
    eVerzeichnisL6,
    eVerzeichnisL7,
    eVerzeichnisL8,
    eVerzeichnisL9,
    eVerzeichnisL10,
    eVerzeichnisExternADIF1,
    eVerzeichnisExternADIF2,
    eVerzeichnisExternADIF3,
    eVerzeichnisDatensicherungVoll,
    eVerzeichnisDatensicherungAlleLogs,
    eVerzeichnisDatensicherungAktLog,
    eVerzeichnisDatensicherungEinzelnNeu,
    eVerzeichnisDatensicherungEinzelnAlt,
    eVerzeichnisDatensicherungAuto,
};

class ToVerzeichnisse {
public:
    ToVerzeichnisse();

    // The suite data folder with a trailing "\", or empty. aprogdir: the folder of the
    // suite's program; version "" uses and keeps the stored setting, "5" or "4" looks
    // for that generation's data.
    std::string GetVezaraZizudiPfadDaten(const std::string& aprogdir, const std::string& version);
    // Loads the folder list from the stored data folder (the German file first); true
    // when a list was loaded.
    bool InitExtern();
    void EntferneExtern();
    // The folder of kind e, by its German and English key.
    bool Finde(enumVerzeichnisse e, std::string& verzeichnis);
    // The lookup proper; verzeichnis keeps its value when no line matches. Always true.
    bool FindePrim(const std::string& sKennungD, const std::string& sKennungE, std::string& verzeichnis);

    // The German and English key of a kind (empty where it has none).
    static std::string KennungD(enumVerzeichnisse e);
    static std::string KennungE(enumVerzeichnisse e);

    std::optional<std::vector<std::string>> DatVerzeichnisse;
    std::string DatVOVerzeichnisseNameD;
    std::string DatVOVerzeichnisseNameE;
};

// The process-wide instance.
ToVerzeichnisse& Verzeichnisse();
