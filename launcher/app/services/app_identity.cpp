// The build settings behind the launcher's identity.
#include "services/app_identity.h"

namespace sov::launcher::app_identity {

const char* application_id() {
    return SOV_LAUNCHER_APP_ID;
}

}  // namespace sov::launcher::app_identity
