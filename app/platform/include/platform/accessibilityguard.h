#pragma once

// Qt 6.4's bridge to the desktop's accessibility bus (AT-SPI) reads two arguments from every
// org.freedesktop.DBus.Properties request for one of the program's accessible objects, but GetAll
// has only one: an assistive technology that asks for all properties of an object made the
// program crash. The guard stands in front of the bridge's objects, answers a Properties request
// with fewer than two arguments with an error, and hands every other request to the bridge.
//
// Call once the application object exists; the guard takes its place whenever accessibility
// becomes active. A Qt that answers GetAll itself keeps its own handler: there the call does
// nothing.
void GuardAccessibilityBridge();
