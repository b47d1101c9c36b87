#pragma once

#include <QImage>

namespace runtime {
class DisplayObject;
}

// What the interface frame asks of the picture-save dialog it hosts: the frame adds the dialog's
// panel on top of itself after init, gives it the two captured pictures, and removes the panel
// before clear.
class HostedPictureDialog {
  public:
    virtual ~HostedPictureDialog() = default;

    virtual void init() = 0;
    // The panel to add and remove; the dialog keeps it.
    virtual runtime::DisplayObject* panel() = 0;
    // isFirst: the picture without doors, else the one with doors.
    virtual void addButton(const QImage& picture, bool isFirst) = 0;
    virtual void clear() = 0;
};
