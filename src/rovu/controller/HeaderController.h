#pragma once

#include "rovu/data/ElementData.h"
#include "runtime/signal/Signal.h"

#include <QImage>
#include <QString>

#include <memory>

class HeaderElement;

// The header pickers: the current chipboard, fibreboard, door infill and profile, two of which the
// materials and doors steps show in the header.
class HeaderController {
  public:
    HeaderController();
    ~HeaderController();

    // Command, a name, a picture.
    static inline runtime::Signal<QString, QString, QImage> pickerSignal;

    static inline const QString CHANGE_DSP_NAME = QStringLiteral("change_dsp_name");
    static inline const QString CHANGE_DSP_MATERIAL = QStringLiteral("change dsp mat");
    static inline const QString CHANGE_DVP_NAME = QStringLiteral("change dvp name");
    // The fibreboard picture for the second picker (not the same text as Signals::CHANGE_DVP_MATERIAL).
    static inline const QString CHANGE_DVP_MATERIAL = QStringLiteral("CHANGE_DVP_MATERIAL");
    static inline const QString CHANGE_DOOR_NAME = QStringLiteral("CHANGE_DOOR_NAME");
    static inline const QString CHANGE_DOOR_MATERIAL = QStringLiteral("change door mat");
    static inline const QString CHANGE_PROFILE_NAME = QStringLiteral("CHANGE_PROFILE_NAME");
    static inline const QString CHANGE_PROFILE_MATERIAL = QStringLiteral("CHANGE_PROFILE_MATERIAL");
    static inline const QString UPDATE_TO_MATERIALS = QStringLiteral("UPDATE_TO_MATERIALS");
    static inline const QString UPDATE_TO_DOORS = QStringLiteral("UPDATE_TO_DOORS");
    static inline const QString CLEAR_PICKERS = QStringLiteral("CLEAR_PICKERS");
    static inline const QString UPDATE_DSP_FINAL = QStringLiteral("upadte dsp final");
    static inline const QString UPDATE_DVP_FINAL = QStringLiteral("upadte dvp final");

    const ElementData& dsp() const { return dsp_; }
    const ElementData& dvp() const { return dvp_; }
    const ElementData& door() const { return door_; }
    const ElementData& profile() const { return profile_; }
    const HeaderElement& firstPicker() const { return *first_; }
    const HeaderElement& secondPicker() const { return *second_; }
    // The material each picker shows (nullptr before a step first showed the pickers).
    const ElementData* firstShows() const { return firstShows_; }
    const ElementData* secondShows() const { return secondShows_; }

  private:
    void onPicker(const QString& command, const QString& name, const QImage& picture);
    void setName(ElementData& data, const QString& name);
    void setPicture(ElementData& data, const QImage& picture);
    void refresh(const ElementData& data);
    void removePickers();
    void showPickers(const ElementData& first, const ElementData& second);

    ElementData dvp_{QStringLiteral("cap_dvp")};
    ElementData dsp_{QStringLiteral("cap_dsp")};
    ElementData door_{QStringLiteral("cap_door")};
    ElementData profile_{QStringLiteral("cap_profile")};
    // The interface's pickers, known here only by name: the many that hear pickerSignal need not.
    std::unique_ptr<HeaderElement> first_;
    std::unique_ptr<HeaderElement> second_;
    const ElementData* firstShows_ = nullptr;
    const ElementData* secondShows_ = nullptr;
    runtime::ScopedConnection connection_;
};
