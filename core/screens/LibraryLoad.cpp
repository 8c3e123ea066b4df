// When the core is loaded as one shared library (libvelora.so inside the phone
// app), nothing calls into it before the host's first renderer initialisation, so
// the screens and the shell install themselves as the library loads. Programs that
// link the static libraries never pull this file in and call both themselves.

#include "app/AppStart.h"
#include "screens/Screens.h"

namespace {

struct InstallOnLoad {
    InstallOnLoad()
    {
        Screens::registerAll();
        AppStart::install();
    }
};

InstallOnLoad installOnLoad;

} // namespace
