// Drag and drop between the program's own controls. A control's drag events live beside
// it (DragEvents); a control starts a drag with BeginDrag (at once, or once the held left
// button has moved a few pixels); the drag carries a mime type of this program that names
// the control it started at, so a control under the mouse learns the source through
// OnDragOver and decides whether it takes the drop. The accepting control gets
// OnDragDrop; the source gets OnEndDrag with the control that took the drop (none when
// the drag was refused or cancelled). Drags of other programs and of other mime types
// keep the widgets' own handling.
#pragma once

#include <functional>
#include <memory>

class QEvent;
class QMimeData;
class QWidget;

namespace zv::vcl {

class TComponent;
class TControl;

enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Accept is false on entry; the handler sets it to take the drag.
using TDragOverEvent =
    std::function<void(TComponent* sender, TComponent* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TComponent* sender, TComponent* source, int x, int y)>;
// Target is the control that took the drop, or nullptr; x, y are in its coordinates.
using TEndDragEvent = std::function<void(TComponent* sender, TComponent* target, int x, int y)>;

// The drag events of a control: the drag over it, a drop taken there, and the end of a
// drag started there.
struct TDragEvents {
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
};
// A control's drag events, made on first use and freed with the control.
TDragEvents& DragEvents(TControl* c);

// Starts dragging a control: at once, or once the held left button has moved `threshold`
// pixels from the press on it or on a control lying on it (-1: kDragThreshold).
void BeginDrag(TControl* c, bool immediate, int threshold = -1);
// Whether a drag of the control is waiting for the mouse or under way.
bool Dragging(const TControl* c);

// The mime type of a drag between controls of this program.
inline constexpr const char* kControlDragMime = "application/x-zvlog-control-drag";
// How far the held mouse moves before a drag begun with the default threshold starts.
inline constexpr int kDragThreshold = 5;

// The control a drag of this program started at, or nullptr (another drag, another
// process, or the source is gone).
TControl* DragSourceOf(const QMimeData* data);

// Runs a started drag to its end. The default runs the window system's drag loop; where
// there is no window system to drag in (the offscreen platform) the drag ends at once
// without a target. Tests install their own runner, which sends the drag events to the
// controls they drag over. The runner owns `data`. Answers the runner before (empty:
// the default).
using TDragRunner = std::function<void(TControl* source, std::unique_ptr<QMimeData> data)>;
TDragRunner SetDragRunner(TDragRunner runner);

// For the layer's input bridge: a press noted, a move that may start a pending drag
// (true: the move started it and is used up), a release that drops a pending drag, and
// the drag events of a control's widget (true: handled here).
void DragNotePress(TControl* c, int x, int y);
bool DragMouseMove(TControl* c, bool leftHeld, int x, int y);
void DragMouseRelease(TControl* c);
bool DragEvent(TControl* c, QWidget* w, QEvent* e);

} // namespace zv::vcl
