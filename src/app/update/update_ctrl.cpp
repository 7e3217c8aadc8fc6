/*
 * Prepares the record of one update run from the settings, hands it to the UpdateFkt object for
 * the information and the download step, and stores the dates afterwards. BaueUpdateListe also
 * sets DatenDir, which both steps take as the base of their folders, so InfoLaden has to run
 * before LadeDateien on the same controller. The zip callbacks write to the window that
 * AktuelleZipMeldungen names at that moment.
 */
#include "app/update/update_ctrl.h"

#include "app/update/update_fkt.h"
#include "base/dates.h"
#include "base/filebase.h"
#include "base/strings.h"
#include "base/webservice.h"
#include "store/setups.h"

TUpdateCtrl::TUpdateCtrl(zv::vcl::TComponent* owner) : aowner(owner) {}

TUpdateCtrl::~TUpdateCtrl() = default;

bool TUpdateCtrl::InfoLaden(TUpdateCtrlRec& R, TInetLabel* lanzbyte, TInetProgressBar* progress) {
    R = {};
    BaueUpdateListe(R);
    return UpdateFkt().InfoLaden(R, DatenDir, lanzbyte, progress);
}

void TUpdateCtrl::LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& OnUpdateFortschritt,
                              TInetLabel* lanzbyte, TInetProgressBar* progress) {
    // The member autostart goes in by reference and becomes true when a program or beta file was
    // loaded. An item that failed still has its old date, so storing the dates of all items does
    // not mark it as loaded.
    UpdateFkt().LadeDateien(R, DatenDir, OnUpdateFortschritt, lanzbyte, progress, *this, autostart);
    SpeichereUpdateDaten(R);
}

void TUpdateCtrl::BaueUpdateListe(TUpdateCtrlRec& R) {
    R = {};
    ToSetups& s = Setups();
    DatenDir = s.getExtern()->Programme.VEZARAZizudiPfadDaten;
    const ToSetupDirs dirs = s.getDirs();
    const std::string upd = TFileBaseSS::AddBackSlash(UpdateOrdner(dirs.DirUpdate, DatenDir));
    const std::string hilfe = TFileBaseSS::AddBackSlash(UpdateOrdner(dirs.DirHilfe, DatenDir));

    const ToSetupWeitereUpd& u = s.getWeitere()->Upd;
    // A negative date becomes 0, which SetzeUpdateEintrag reads as never loaded.
    auto datum = [](std::int32_t d) { return d > 0 ? d : 0; };
    R.U[UPrefix].letztesDatum = datum(u.UpdLetztPrefix);
    R.U[UProgramm].letztesDatum = datum(u.UpdLetztUpd_);
    R.U[UBeta].letztesDatum = datum(u.UpdLetztUpdBeta);
    R.U[UHilfe].letztesDatum = datum(u.UpdLetztHilfe);
    R.U[UCall].letztesDatum = datum(u.UpdLetztCall);
    R.U[UIOTA].letztesDatum = datum(u.UpdLetztIOTA);
    R.U[UDOK].letztesDatum = datum(u.UpdLetztDOK);
    R.U[ULDK].letztesDatum = datum(u.UpdLetztLDK);
    R.U[UDXCCFotos].letztesDatum = datum(u.UpdLetztDXCCFotos);

    // No server setting of the right form: no address, so no request is ever made.
    const std::string server = UpdateServer();
    // An empty address makes the download helper give up before it asks the web service.
    auto adresse = [&server](const std::string& pfad) { return server.empty() ? std::string() : server + pfad; };
    auto download = [&](enumUpdateItem i, const std::string& info, const std::string& local, const std::string& ziel,
                        const std::string& zielname) {
        TUpdateRec& r = R.U[i];
        r.Infoname = info;
        r.Localname = local;
        r.Webname = adresse("/download/" + local);
        r.Zielordner = ziel;
        r.Zielname = zielname;
    };
    const std::string call = TWebSS::urlstr(ToStrings::trim(s.GetGlobCall(false, false)));
    // Zielname and the item's other fields keep their defaults; the call is trimmed and encoded
    // above, so it can stand in the query as it is.
    auto programm = [&](enumUpdateItem i, const std::string& name, const std::string& ziel) {
        TUpdateRec& r = R.U[i];
        r.Infoname = name;
        r.Localname = name + ".zip";
        r.Webname = adresse("/getdownload.htm/?dl=" + TWebSS::urlstr(name + ".zip") + "&call=" + call + "&vo6=1");
        r.Zielordner = ziel;
    };

    download(UPrefix, "VO6PREFIX-", "vo6prefix-.zip", upd, "");
    programm(UProgramm, TUpdateFkt::UpdateDateiname(),
             upd + ToDates::TodayString("yymmdd") + ToDates::CurrentTimeString("hhmmss") + "\\");
    programm(UBeta, TUpdateFkt::BetaDateiname(), "");
    download(UHilfe, "PROGHILFEVO6", "proghilfevo6.zip", hilfe, "");
    // LadeDateien builds its own address for the call data; from this entry it takes the name for
    // progress reports, and InfoLaden finds the line of the list by Infoname.
    download(UCall, "VO6CALLUPD", "vo6callupd-.zip", "", "");
    download(UIOTA, "VO6IOTAUPD-", "vo6iotaupd-.zip", upd, "vo6iotaupd");
    download(UDOK, "VO6DOKUPD-", "vo6dokupd-.zip", upd, "vo6dokupd");
    download(ULDK, "VO6LDKUPD-", "vo6ldkupd-.zip", upd, "vo6ldkupd");
    R.U[UDXCCFotos].Infoname = s.getExtern()->Programme.NutzeVELMARAtlas ? "VO6BC" : "VO6B";
    R.U[UDXCCFotos].Zielordner = sDirDaten;
}

void TUpdateCtrl::SpeichereUpdateDaten(TUpdateCtrlRec& R) {
    // The whole record is copied, changed and set back, so its other settings keep their values.
    ToSetupWeitere w = *Setups().getWeitere();
    ToSetupWeitereUpd& u = w.Upd;
    u.UpdLetztUpd_ = R.U[UProgramm].letztesDatum;
    u.UpdLetztUpdBeta = R.U[UBeta].letztesDatum;
    u.UpdLetztHilfe = R.U[UHilfe].letztesDatum;
    u.UpdLetztPrefix = R.U[UPrefix].letztesDatum;
    u.UpdLetztCall = R.U[UCall].letztesDatum;
    u.UpdLetztIOTA = R.U[UIOTA].letztesDatum;
    u.UpdLetztDOK = R.U[UDOK].letztesDatum;
    u.UpdLetztLDK = R.U[ULDK].letztesDatum;
    u.UpdLetztDXCCFotos = R.U[UDXCCFotos].letztesDatum;
    // The date stays empty when no call import succeeded in this run; the stored one then remains,
    // and the next request starts from it again.
    if (!R.lCallaendDatum_s.empty()) u.UpdLetztCallAendDatum = R.lCallaendDatum_s;
    Setups().setWeitere(w);
}

void TUpdateCtrl::ZipMasterProgress(const TZMProgressDetails& d) {
    TZipMeldungen* f = AktuelleZipMeldungen();
    if (!f) return;
    using O = TZMProgressDetails::Order;
    switch (d.order) {
    case O::NewFile:
        f->SetDateiname(d.itemName);
        f->SetPosition1(1);
        break;
    case O::ProgressUpdate:
        f->SetPosition1(d.itemPerCent);
        f->SetPosition2(d.totalPerCent);
        break;
    case O::EndOfBatch:
        f->SetDateiname("");
        f->SetPanel(0, "");
        f->SetPanel(1, "");
        f->SetPosition1(1);
        f->SetPosition2(1);
        break;
    case O::TotalFiles2Process: f->SetPanel(1, std::to_string(d.totalCount) + " files"); break;
    // The size is cut to whole Kb, so 1535 bytes show as 1. Both bars get 100 as their end because
    // ProgressUpdate sends percentages.
    case O::TotalSize2Process:
        f->SetPanel(0, "Total size: " + std::to_string(d.totalSize / 1024) + " Kb");
        f->SetPosition2(1);
        f->SetMax1(100);
        f->SetMax2(100);
        break;
    case O::EndOfItem: break;
    }
}

// Shows every eighth tick only. The mask turns 128 into 0, so the panel runs 8, 16 up to 120, then
// 0 and again 8; EntpackeUpdateDatei starts the count at 0 for each archive.
void TUpdateCtrl::ZipMasterTick() {
    ++FNewCount;
    if (FNewCount % 8 != 0) return;
    FNewCount &= 0x7F;
    TZipMeldungen* f = AktuelleZipMeldungen();
    if (f && f->HatStatusBar()) f->SetPanel(0, std::to_string(FNewCount));
}

bool TUpdateCtrl::Execute() {
    TUpdateCtrlRec R;
    return false;
}

// With sprachumschaltung set the page is updinfovo6-.htm, otherwise updinfovo6e-.htm.
std::string TUpdateCtrl::InfoDatei() const {
    return UpdateServer() + "/download/updinfovo6" + (UpdateFkt().sprachumschaltung ? "" : "e") + "-.htm";
}

void TUpdateCtrl::InfoGross() { WebSS().Go2Internet(InfoDatei()); }

// Takes the domain from the setup directly, so an UpdateServer value in the registry does not
// affect this page.
void TUpdateCtrl::InstallHinweis() { WebSS().Go2Internet(Setups().DomainHTTPS(true, false) + "/vo4v.htm"); }
