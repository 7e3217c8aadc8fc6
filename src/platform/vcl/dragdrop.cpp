#include "platform/vcl/dragdrop.h"

#include "platform/vcl/controls.h"

#include <QByteArray>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <unordered_map>
#include <unistd.h>
#include <utility>

namespace zv::vcl {

namespace {

// A control together with its widget: the control counts as alive while its widget is.
struct Stelle {
    TControl* c = nullptr;
    QPointer<QWidget> w;
    int x = 0, y = 0;
    void setze(TControl* control, int px, int py) {
        c = control;
        w = control ? control->Widget() : nullptr;
        x = px;
        y = py;
    }
    TControl* lebend() const { return c && w && !c->Destroying() && c->Widget() == w ? c : nullptr; }
};

// The drag under way: its number (named by its mime data), the source, and the control
// that took the drop.
struct Ziehen {
    bool aktiv = false;
    quint64 nummer = 0;
    Stelle quelle;
    Stelle ziel;
};
Ziehen gZiehen;
quint64 gNummer = 0;

// The last mouse press, where a drag begun during it measures from.
Stelle gDruck;
// A drag begun with a threshold, waiting for the mouse to move far enough.
struct Wartend {
    bool aktiv = false;
    Stelle wo;
    int schwelle = kDragThreshold;
};
Wartend gWartend;
// The last control asked about the drag, and the one that accepted it last (where a
// drop is taken).
Stelle gGefragt;
Stelle gZiel;

// The drag events by control; an entry goes when the control's widget does.
std::unordered_map<const TControl*, TDragEvents>& ereignisse() {
    static std::unordered_map<const TControl*, TDragEvents> m;
    return m;
}
const TDragEvents* ereignisseVon(const TControl* c) {
    auto it = ereignisse().find(c);
    return it == ereignisse().end() ? nullptr : &it->second;
}

// The drag's identity in its mime data: this process and the drag's number.
QByteArray kennung(quint64 nummer) {
    return QByteArray::number(static_cast<qlonglong>(getpid())) + ':' + QByteArray::number(nummer);
}

void standardLauf(TControl* quelle, std::unique_ptr<QMimeData> data) {
    // Without a window system there is nothing to drag over.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !quelle->Widget()) return;
    auto* drag = new QDrag(quelle->Widget());
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction);
}

TDragRunner& laeufer() {
    static TDragRunner r;
    return r;
}

void starte(TControl* c) {
    gWartend = {};
    gZiehen = {};
    gZiehen.aktiv = true;
    gZiehen.nummer = ++gNummer;
    gZiehen.quelle.setze(c, 0, 0);
    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(kControlDragMime), kennung(gZiehen.nummer));
    if (laeufer()) laeufer()(c, std::move(data));
    else standardLauf(c, std::move(data));
    const Ziehen fertig = gZiehen;
    gZiehen = {};
    gGefragt = {};
    gZiel = {};
    TControl* quelle = fertig.quelle.lebend();
    const TDragEvents* ev = ereignisseVon(quelle);
    if (!quelle || !ev || !ev->OnEndDrag) return;
    TControl* ziel = fertig.ziel.lebend();
    const TEndDragEvent ende = ev->OnEndDrag;
    ende(quelle, ziel, ziel ? fertig.ziel.x : 0, ziel ? fertig.ziel.y : 0);
}

QPoint punktIn(TControl* c, QWidget* w, QPointF p) {
    QPoint pt = p.toPoint();
    if (QWidget* cw = c->Widget(); cw && w != cw) pt = w->mapTo(cw, pt);
    return pt;
}

} // namespace

TControl* DragSourceOf(const QMimeData* data) {
    if (!data || !gZiehen.aktiv || !data->hasFormat(QLatin1String(kControlDragMime))) return nullptr;
    if (data->data(QLatin1String(kControlDragMime)) != kennung(gZiehen.nummer)) return nullptr;
    return gZiehen.quelle.lebend();
}

TDragRunner SetDragRunner(TDragRunner runner) { return std::exchange(laeufer(), std::move(runner)); }

TDragEvents& DragEvents(TControl* c) {
    auto [it, neu] = ereignisse().try_emplace(c);
    if (neu && c->Widget())
        QObject::connect(c->Widget(), &QObject::destroyed, [c] { ereignisse().erase(c); });
    return it->second;
}

void BeginDrag(TControl* c, bool immediate, int threshold) {
    if (gZiehen.aktiv || !c || !c->Widget()) return;
    if (immediate) {
        starte(c);
        return;
    }
    QWidget* w = c->Widget();
    // From the press on this control or on one lying on it.
    int x = 0, y = 0;
    if (TControl* d = gDruck.lebend(); d && (d == c || w->isAncestorOf(d->Widget()))) {
        const QPoint p = d->Widget()->mapTo(w, QPoint(gDruck.x, gDruck.y));
        x = p.x();
        y = p.y();
    } else {
        const QPoint p = w->mapFromGlobal(QCursor::pos());
        x = p.x();
        y = p.y();
    }
    gWartend.aktiv = true;
    gWartend.wo.setze(c, x, y);
    gWartend.schwelle = threshold < 0 ? kDragThreshold : threshold;
}

bool Dragging(const TControl* c) {
    return c && ((gWartend.aktiv && gWartend.wo.lebend() == c) || (gZiehen.aktiv && gZiehen.quelle.lebend() == c));
}

void DragNotePress(TControl* c, int x, int y) {
    gWartend = {};
    gDruck.setze(c, x, y);
}

bool DragMouseMove(TControl* c, bool leftHeld, int x, int y) {
    TControl* q = gWartend.aktiv ? gWartend.wo.lebend() : nullptr;
    // The waiting control sees the moves over itself and over the controls lying on it.
    if (!q || !c->Widget() || (q != c && !q->Widget()->isAncestorOf(c->Widget()))) return false;
    if (!leftHeld) {
        gWartend = {};
        return false;
    }
    const QPoint p = c->Widget()->mapTo(q->Widget(), QPoint(x, y));
    const int s = gWartend.schwelle;
    if (std::abs(p.x() - gWartend.wo.x) < s && std::abs(p.y() - gWartend.wo.y) < s) return false;
    starte(q);
    return true;
}

void DragMouseRelease(TControl*) {
    // One mouse: any release ends the wait.
    gWartend = {};
}

bool DragEvent(TControl* c, QWidget* w, QEvent* e) {
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* de = static_cast<QDragMoveEvent*>(e);
        if (!de->mimeData() || !de->mimeData()->hasFormat(QLatin1String(kControlDragMime))) return false;
        TControl* quelle = DragSourceOf(de->mimeData());
        const QPoint pt = punktIn(c, w, de->position());
        bool accept = false;
        // A control without a drag-over handler, a disabled one, or a drag whose source
        // is unknown refuses unasked.
        const TDragEvents* ev = ereignisseVon(c);
        if (quelle && c->Enabled() && ev && ev->OnDragOver) {
            gGefragt.setze(c, pt.x(), pt.y());
            const TDragOverEvent ueber = ev->OnDragOver;
            ueber(c, quelle, pt.x(), pt.y(),
                  e->type() == QEvent::DragEnter ? TDragState::dsDragEnter : TDragState::dsDragMove, accept);
        }
        if (accept) {
            gZiel.setze(c, pt.x(), pt.y());
            de->setDropAction(Qt::MoveAction);
            de->accept();
        } else {
            if (gZiel.lebend() == c) gZiel = {};
            de->ignore();
        }
        return true;
    }
    case QEvent::DragLeave: {
        if (gGefragt.lebend() == c) {
            const Stelle war = gGefragt;
            gGefragt = {};
            const TDragEvents* ev = ereignisseVon(c);
            if (TControl* quelle = gZiehen.aktiv ? gZiehen.quelle.lebend() : nullptr; quelle && ev && ev->OnDragOver) {
                bool egal = false;
                const TDragOverEvent ueber = ev->OnDragOver;
                ueber(c, quelle, war.x, war.y, TDragState::dsDragLeave, egal);
            }
        }
        if (gZiel.lebend() == c) gZiel = {};
        return false;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        if (!de->mimeData() || !de->mimeData()->hasFormat(QLatin1String(kControlDragMime))) return false;
        TControl* quelle = DragSourceOf(de->mimeData());
        // Taken only by the control that accepted the drag where it is let go.
        const bool genommen = quelle && gZiel.lebend() == c;
        gZiel = {};
        gGefragt = {};
        if (!genommen) {
            de->ignore();
            return true;
        }
        const QPoint pt = punktIn(c, w, de->position());
        gZiehen.ziel.setze(c, pt.x(), pt.y());
        de->setDropAction(Qt::MoveAction);
        de->accept();
        if (const TDragEvents* ev = ereignisseVon(c); ev && ev->OnDragDrop) {
            const TDragDropEvent ablegen = ev->OnDragDrop;
            ablegen(c, quelle, pt.x(), pt.y());
        }
        return true;
    }
    default: return false;
    }
}

} // namespace zv::vcl
