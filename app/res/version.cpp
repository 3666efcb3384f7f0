#include "platform/resources.h"

namespace {

constexpr VersionInfo kVersion{
    "1.0.0.1", "1, 0, 0, 1", "1, 0, 0, 1",       "Velk MFC Application",
    "Velk",    "Velk.EXE",   "Velk Application",
};

} // namespace

const VersionInfo& FindVersionInfo() {
    return kVersion;
}
