#pragma once

// The interface frame's world for offscreen tests: a toolkit with the application theme, the
// application's text table with the "box" picture in the asset store, the layout metrics of a
// 1024 x 600 tablet at 160 dpi, and the edits and taps of a user.
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QTest>

class IfaceFixture : public UiFixture {
  protected:
    IfaceFixture() {
        useApplicationTextTable();
        box = runtime::Texture::fromImage(QImage(16, 16, QImage::Format_ARGB32_Premultiplied));
        Rovu::assets->addTexture(QStringLiteral("box"), box);
        Data::language = QStringLiteral("en");
        Data::setMobileMode(true);
        Data::setSizes(1024, 600, 1, 160);
        toolkit.setStageSize(QSizeF(Data::STAGE_WID, Data::STAGE_HEI));
        NewThemeRoot::install(&toolkit);
        resetDesign();
    }
    ~IfaceFixture() override {
        resetDesign();
        Rovu::assets.reset();
    }

    // The design flags of a fresh start.
    static void resetDesign() {
        Data::USING_COCOL = true;
        Data::BUILD_LEFT_PRYSTROYKA = Data::BUILD_RIGHT_PRISTROYKA = false;
        Data::LEFT_PRYSTROYKA_ROUND = Data::RIGHT_PRISTROYKA_ROUND = false;
        Data::USE_IN_BACK = Data::BUILD_IN_LEFT = Data::BUILD_IN_RIGHT = false;
        Data::BUILD_IN_UP = Data::BUILD_IN_DOWN = false;
    }

    // Keystrokes at the end of the field's text, one edit each.
    static void type(runtime::ui::TextInput& field, const QString& keys) {
        field.editor().end(false);
        QTest::keyClicks(&field.editor(), keys);
    }
    static void backspace(runtime::ui::TextInput& field, int times = 1) {
        field.editor().end(false);
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(&field.editor(), Qt::Key_Backspace);
        }
    }
    // The whole text replaced in one edit, as a paste does.
    static void replace(runtime::ui::TextInput& field, const QString& text) {
        field.editor().selectAll();
        field.editor().insert(text);
    }

    // The field takes the keyboard focus, or loses it as when the user taps elsewhere (the focus
    // events themselves: an offscreen window is never active).
    static void focus(runtime::ui::TextInput& field) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&field.editor(), &in);
    }
    static void leave(runtime::ui::TextInput& field) {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&field.editor(), &out);
    }

    // A tap on a control that is on the stage.
    void press(runtime::DisplayObject& object) {
        toolkit.validate();
        tap(object);
    }

    runtime::TexturePtr box;
};
