/*
 * A function-local static gives one TAppInfo per process, built thread-safely on the first call.
 */
#include "util/AppInfo.h"

namespace vesk {

TAppInfo& AppInfo()
{
    static TAppInfo info;
    return info;
}

} // namespace vesk
