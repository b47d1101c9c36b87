#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace demogen {

// A design file taken through the program as a customer's tablet runs it (the free edition at
// 1024 x 600 and 160 dpi, on folders of its own and without a server): opened from the documents
// folder, priced once the doors have faded out, written back by design storage and pictured as a
// gallery upload pictures it. Needs a display (run under xvfb-run where there is none).
class ProgramRoundTrip {
  public:
    struct Result {
        QString error;     // empty when the round trip worked
        QString total;     // the header's total, as the program shows it
        int doors = 0;     // doors mounted after the opening
        int width = 0;     // the opened carcass width, millimetres
        QByteArray file;   // the design as design storage writes it back
        QImage thumbnail;  // the 400 x 200 gallery picture: without doors, with doors
    };

    static Result run(const QByteArray& design);
};

}  // namespace demogen
