#include "platform/resources.h"
#include "res/resource.h"

// Bitmaps and icons are XPM files compiled into the program with Qt's resource system
// (velk.qrc). The library that holds them must register them before the first look-up.
static void RegisterPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(velk);
        return true;
    }();
    (void)registered;
}

const char* FindBitmapFile(UINT id) {
    RegisterPictures();
    switch (id) {
    case IDR_MAINFRAME:
        return ":/res/toolbar.xpm";
    case IDB_PRODUCER:
        return ":/res/producer.xpm";
    case IDB_CUSTOMER:
        return ":/res/customer.xpm";
    case ID_SHOW_STEPS:
        return ":/res/steps.xpm";
    default:
        return nullptr;
    }
}

const char* FindIconFile(UINT id) {
    RegisterPictures();
    return id == IDR_MAINFRAME ? ":/res/velk.xpm" : nullptr;
}
