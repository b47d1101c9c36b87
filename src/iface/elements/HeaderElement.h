#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

#include <memory>

class ElementData;
namespace runtime::ui {
class Button;
}

// One header picker: a button faced with the material's picture that opens an enlarged view of the
// material, with its caption and name, when tapped.
class HeaderElement {
  public:
    HeaderElement();
    ~HeaderElement();
    HeaderElement(const HeaderElement&) = delete;
    HeaderElement& operator=(const HeaderElement&) = delete;

    // The button for the interface frame to place; the picker keeps it while it is off the header.
    runtime::ui::Button* visual() const { return button_.get(); }

    // Shows a material: its caption and name, its picture (white while it has none).
    void setData(const ElementData& data);

    // The caption and the name in the current language; empty while the material has no name.
    QString infoText() const;
    const QImage& picture() const { return picture_; }

    // The side of the square face in the header (points), and of the white picture it shows before
    // the first material arrives.
    static constexpr int kBlankSide = 30;

  private:
    void openCallout();

    runtime::ObjectRef<runtime::ui::Button> button_;
    QString captionKey_;
    QString name_;
    QImage picture_;
    runtime::ScopedConnection tapped_;
};
