#include "platform/resources.h"
#include "versionnumber.h"

namespace {

constexpr VersionInfo kVersion{
    VELK_VERSION, VELK_VERSION_COMMAS, VELK_VERSION_COMMAS, "Velk MFC Application",
    "Velk",       "Velk.EXE",          "Velk Application",
};

} // namespace

const VersionInfo& FindVersionInfo() {
    return kVersion;
}
