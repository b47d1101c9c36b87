#pragma once

// The first two steps as the running program has them: the layer stack, the interface frame
// through its controller, then the carcass editor and the built-in controller, in the start-up's
// order, with the start-up's first carcass drawn.
#include "Signals.h"
#include "iface/IfaceController.h"
#include "iface/IfaceFixture.h"
#include "iface/IfaceMain.h"
#include "rovu/controller/BuildInController.h"
#include "rovu/controller/DataController.h"
#include "rovu/main/Visualizator.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"

#include <memory>

class StepsFixture : public IfaceFixture {
  protected:
    StepsFixture() {
        root->addChild(new Visualizator);
        iface = std::make_unique<IfaceController>();
        editor = std::make_unique<DataController>(dispatcher);
        buildIn = std::make_unique<BuildInController>();
        Signals::signalData.dispatch(Signals::DATA_SET_COCOL_AND_KOEF, Data::COCOL_DEFAULT, 0);
        Signals::signalData.dispatch(Signals::DATA_NEW_ROVU, Data::DEFAULT_WIDHT, Data::DEFAULT_HEIGHT);
        toolkit.validate();
    }
    ~StepsFixture() override {
        buildIn.reset();
        editor.reset();
        root->removeChildren(0, -1, true);
        iface.reset();
    }

    IfaceMain& frame() const { return *iface->frame(); }
    template <class T>
    T& shown() const {
        auto* screen = dynamic_cast<T*>(frame().navigator().activeScreen());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    std::unique_ptr<IfaceController> iface;
    std::unique_ptr<DataController> editor;
    std::unique_ptr<BuildInController> buildIn;
};
