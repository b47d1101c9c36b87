/*
 * Queues jobs on Qt's global thread pool and posts their results as calls on the application
 * object's thread, where they run in a later event-loop turn.
 */
#include "runtime/device/BackgroundWork.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace runtime {

void BackgroundWork::start(std::function<void()> job) {
    QThreadPool::globalInstance()->start(std::move(job));
}

void BackgroundWork::deliver(std::function<void()> call) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace runtime
