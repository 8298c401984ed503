/*
 * Reports failed bindings, led by the object's name so the screen can be identified.
 */
#include "ui/BaseUIComp.h"

#include "platform/core/Log.h"

namespace hideout {

void BaseUIComp::ReportMissing(const std::string& path, const char* what) const {
    Log::Error(GetGameObject().Name() + ": " + what + " at '" + path + "'");
}

}  // namespace hideout
