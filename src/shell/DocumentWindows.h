#pragma once

#include <QList>

class CChildFrame;
class CSkelvarDoc;

// The main frame's document windows, as a document window and the Windows
// dialog see them. The frame creates both, so they reach it through this
// and never through the frame's class.
class IDocumentWindows {
public:
    virtual ~IDocumentWindows() = default;

    // In the order they were opened.
    virtual QList<CChildFrame*> ChildFrames() const = 0;
    virtual QList<CChildFrame*> FramesOf(const CSkelvarDoc* document) const = 0;
    virtual CChildFrame* ActiveChildFrame() const = 0;
    virtual CChildFrame* CreateChildFrame(CSkelvarDoc* document) = 0;
    virtual void ActivateFrame(CChildFrame* frame) = 0;
    // The standard close: the save question, then every window of the
    // document closes. False when the user cancelled or the save failed.
    virtual bool CloseDocument(CSkelvarDoc* document) = 0;
    // Called by a window that is closing for good.
    virtual void ForgetChildFrame(CChildFrame* frame) = 0;
    virtual void UpdateCaptions() = 0;
};
