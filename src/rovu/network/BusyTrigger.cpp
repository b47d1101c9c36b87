/*
 * Keeps a busy flag and, on request, a loader alert to go with it. setBusy raises the flag and may
 * open the alert; free lowers it, closes the alert and can show a result message in its place.
 */
#include "rovu/network/BusyTrigger.h"

#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/LoaderAnimation.h"

BusyTrigger::BusyTrigger(runtime::ui::Toolkit* toolkit) : toolkit_(toolkit) {}

BusyTrigger::~BusyTrigger() {
    closeLoader();
}

void BusyTrigger::setBusy(bool useAlert) {
    // Set before the early return, so the flag holds even when no alert is wanted or there is no
    // toolkit.
    busy_ = true;
    if (!useAlert || !toolkit_) {
        return;
    }
    // Closes the alert of an earlier call, so repeated calls do not stack loaders.
    closeLoader();
    auto* animation = new runtime::ui::LoaderAnimation;
    runtime::ui::Alert* alert = runtime::ui::Alert::show(*toolkit_, QString(), QString(), QStringList(),
                                                         animation, LOADER_STYLE, true);
    // After the alert is styled, so the application's frames replace the toolkit's default ones.
    if (Rovu::assets) {
        std::vector<runtime::TexturePtr> frames = Rovu::assets->getTextures(QStringLiteral("loader"));
        if (!frames.empty()) {
            animation->setFrames(std::move(frames));
            animation->setFramesPerSecond(kLoaderFramesPerSecond);
        }
    }
    loader_ = alert;
}

void BusyTrigger::free(const QString& title, const QString& showMessage) {
    busy_ = false;
    // The message depends on the loader: after setBusy(false), free only clears the flag and shows
    // nothing, whatever text it is given.
    if (!loader_) {
        return;
    }
    closeLoader();
    if (!showMessage.isEmpty() && toolkit_) {
        result_ = runtime::ui::Alert::show(*toolkit_, title, showMessage, {Data::getString(OK_KEY)});
    }
}

void BusyTrigger::closeLoader() {
    if (runtime::ui::Alert* alert = loader_.get()) {
        alert->close();
    }
    // Forgetting the alert makes a second call do nothing, so free and the destructor can both
    // call this.
    loader_.reset();
}
