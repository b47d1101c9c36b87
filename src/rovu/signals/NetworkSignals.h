#pragma once

#include "runtime/signal/Signal.h"

#include <QByteArray>
#include <QDomElement>
#include <QImage>
#include <QList>
#include <QString>

// The buses of the server client: catalogue, picture, gallery, login and upload requests with their
// replies, and the hand-over of design files and pictures to and from the gallery.
class NetworkSignals {
  public:
    NetworkSignals() = delete;

    // Command, XML elements (a gallery item or settings element travels as a list of one), bitmap,
    // first text, second text. A picture request names its reply command in the first text.
    static inline runtime::Signal<QString, QList<QDomElement>, QImage, QString, QString> networkSignal;
    // Command, design file bytes, first bitmap, second bitmap.
    static inline runtime::Signal<QString, QByteArray, QImage, QImage> netoworGallerySignal;

    // networkSignal: requests to the server client.
    static inline const QString LOAD_MAIN_DATA = QStringLiteral("load data main");
    static inline const QString LOAD_IMAGE = QStringLiteral("network load image");
    static inline const QString LOAD_GALLERY_DATA_RANDOM = QStringLiteral("loasd gllery datga");
    static inline const QString LOAD_GALLERY_DATA_BY_NAME = QStringLiteral("load data by name");
    static inline const QString LOAD_GALLERY_DATA_BY_ID = QStringLiteral("load user data by id");
    static inline const QString LOAD_GALLERY_DATA_BY_ADMIN = QStringLiteral("load by adimnn");
    static inline const QString GALLERY_GET_USER_LIST = QStringLiteral("get users");
    static inline const QString OPEN_SLECTED_FILE = QStringLiteral("open file selected load");
    static inline const QString UPDATE_USER_FILE = QStringLiteral("update one file");
    static inline const QString DELETE_USER_FILE = QStringLiteral("delete file");
    static inline const QString UPDATE_SETTINGS = QStringLiteral("update settnis");
    static inline const QString LOAD_GALLERY_SETINGS = QStringLiteral("load gallery settings");
    static inline const QString LOGIN_SUER = QStringLiteral("user login");

    // networkSignal: reply commands of picture requests.
    static inline const QString DSP_LOADED = QStringLiteral("dsp laod complete");
    static inline const QString DVP_LOADED = QStringLiteral("dvp loaded complete");
    static inline const QString PROFILE_IMAGE_LOADED = QStringLiteral("profile loaded");
    static inline const QString DOOR_IMAGE_LOADED = QStringLiteral("doorimage changeed");
    static inline const QString FON_LOADED = QStringLiteral("fon laoded");

    // networkSignal: gallery replies.
    static inline const QString UPDATE_GALLERY_DATA = QStringLiteral("update g data");
    static inline const QString UPDATE_USERS_LIST_DATA = QStringLiteral("update users data");
    static inline const QString UPDATE_MY_GALLERY_DATA = QStringLiteral("update my gallery data");
    static inline const QString GOT_UPDATE_SETTINGS = QStringLiteral("got settings");

    // networkSignal: upload results.
    static inline const QString DONE_SENDING_FILE = QStringLiteral("done sending file");
    static inline const QString ERROR_SENDING_FILE = QStringLiteral("error sending");

    // netoworGallerySignal.
    static inline const QString SEND_TO_GALLERY_GET_IMAGE = QStringLiteral("send to gallery for get image");
    static inline const QString SEND_TO_GALLERY_IMAGES = QStringLiteral("send images only");
    static inline const QString LOADED_ONE_FILE_COMPLETE = QStringLiteral("load one file complete");
};
