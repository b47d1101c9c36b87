#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace demogen {

// One design of the demo gallery, described the way a user builds it: a carcass with partitions,
// and in each section its shelves, rails and drawers from the top down. It is written as a design
// file (zlib + AMF3, the application's own member records) and drawn as the gallery's 400 x 200
// thumbnail: the open carcass on the left, the closed doors on the right.
struct DemoDesign {
    struct Member {
        int section;       // 0 is the leftmost
        double fromTop;    // millimetres below the carcass top
        const char* kind;  // "polka" (shelf), "veshalka" (rail) or "yachik" (drawer)
    };

    int id;
    QString name;
    QString description;
    int price;
    int ownerId;
    int width, height, depth;        // millimetres, plinth included in the height
    std::vector<double> partitions;  // millimetres from the left
    std::vector<Member> members;
    int doors;
    QColor carcassColour;
    QColor doorColour;

    QByteArray designFile() const;
    QImage thumbnail() const;
};

}  // namespace demogen
