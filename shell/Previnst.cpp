// The single-instance check: whether another copy of the program runs already.
#include "shell/Previnst.h"

#include "platform/SessionApi.h"

bool PrevInstance = false;

void CheckPrevInstance() {
    PrevInstance = false;
    if (!PlatformSession().ClaimSingleInstance())
        PrevInstance = true;
}
