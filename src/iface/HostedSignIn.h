#pragma once

namespace runtime {
class DisplayObject;
}

// What the interface frame asks of the sign-in panel it hosts: the frame adds the panel on top of
// itself on "show sign in" (after opened) and takes it away on "close sign in".
class HostedSignIn {
  public:
    virtual ~HostedSignIn() = default;

    // Readies the panel for a new sign-in: no password, no message.
    virtual void opened() = 0;
    // The panel to add and remove; the sign-in keeps it.
    virtual runtime::DisplayObject* panel() = 0;
};
