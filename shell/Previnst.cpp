// The single-instance check: whether another copy of the program runs already.
#include "shell/Previnst.h"

#include "platform/Backend.h"

bool PrevInstance = false;

void CheckPrevInstance() {
    PrevInstance = false;
    if (!Platform().ClaimSingleInstance())
        PrevInstance = true;
}
