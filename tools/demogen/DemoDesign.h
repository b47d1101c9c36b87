#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace demogen {

// One design of the demo gallery, described the way a user builds it: a carcass with partitions,
// in each section its shelves, rails and drawers from the top down, its materials and add-ons as
// the catalogue prices them, and its sliding doors, each split into panels with their infills.
// It is written as a design file (zlib + AMF3, the application's own member and panel records),
// which the program then opens, prices and writes back (ProgramRoundTrip).
struct DemoDesign {
    struct Member {
        int section;       // 0 is the leftmost
        double fromTop;    // millimetres below the carcass top
        const char* kind;  // "polka" (shelf), "veshalka" (rail) or "yachik" (drawer)
    };
    // A catalogue row: its name, its unit price and its picture (a power-of-two square).
    struct Material {
        QString name;
        double price = 0;
        QImage picture;
        bool mirror = false;
    };
    // One door: the heights of its horizontal profiles (millimetres below its top) and its panels
    // from the top down, one more than the profiles.
    struct Door {
        std::vector<double> splits;
        std::vector<Material> panels;
    };
    // The add-ons of the profile set and of the catalogue.
    struct AddOns {
        double perDoor = 0;
        double byWidth = 0;
        double ofProfileSet = 0;
        double fixed = 0;
        double percent = 0;
        double perDrawer = 0;
    };

    int id;
    QString name;
    QString description;
    int ownerId;
    int width, height, depth;        // millimetres, plinth included in the height
    std::vector<double> partitions;  // millimetres from the left
    std::vector<Member> members;
    Material carcass;
    Material back;
    Material profile;
    double railPrice;
    AddOns addOns;
    std::vector<Door> doors;

    // The design file as a user's program would have written it before the doors were opened
    // again; empty when it cannot be encoded.
    QByteArray designFile() const;
};

}  // namespace demogen
