/*
 * Turns a message request into one of the kit's message windows and hands back the answer. show
 * picks the window by the request's kind, builds a temporary controller from the request's texts
 * and runs its Execute in the same statement, so no controller outlives its case.
 */
#include "kit/qt_message_dialogs.h"

#include "base/texttable.h"
#include "kit/message_error.h"
#include "kit/message_notice.h"
#include "kit/message_question.h"
#include "kit/message_warning.h"
#include "kit/progress_window.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

namespace zv::kit {

using seams::MessageKind;

bool QtMessageDialogs::show(const seams::MessageRequest& r) {
    // A message during a long run is shown in front of the run's progress window, which
    // stays on top of the program's other windows.
    const vcl::TModalVor vorDemLauf(OffenerLauf());
    switch (r.kind) {
    case MessageKind::Question: return TJaNeinFrageWinCtrl(r.caption, r.heading, r.text, r.defaultYes).Execute();
    case MessageKind::Notice:
        return THinweisWinCtrl(r.caption, r.heading, r.text, false, r.checkVisible).Execute(true, false);
    case MessageKind::Continue:
        return THinweisWinCtrl(r.caption, r.heading, r.text, true, r.checkVisible).Execute(true, false);
    // From here to ErrorInfo the result of Execute is dropped: false means "no answer", not a
    // refusal.
    case MessageKind::Done: THinweisWinCtrl("", r.heading, r.text, false, false).Execute(true, false); return false;
    case MessageKind::Warning: TAchtungWinCtrl(r.heading, r.text).Execute(); return false;
    case MessageKind::Error: TFehlerWinCtrl(r.text).Execute(); return false;
    case MessageKind::ErrorInfo: TFehlerInfoWinCtrl(r.text, r.infoButton, r.infoTarget).Execute(); return false;
    case MessageKind::QuestionAt:
        return vcl::ConfirmYesNoAt(r.text, r.x, r.y, TextUebersetzen("Bestätigen"), TextUebersetzen("&Ja"),
                                   TextUebersetzen("&Nein"));
    }
    // Reached when the kind matches no case above.
    return false;
}

} // namespace zv::kit
