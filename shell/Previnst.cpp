// The single-instance check: the named mutex "Vostrel" marks a running copy.
#include "shell/Previnst.h"

#include "platform/Backend.h"

bool PrevInstance = false;

void CheckPrevInstance() {
    PrevInstance = false;
    // The handle stays open for the life of the process: the name exists while a copy runs.
    const MutexResult mutex = Platform().CreateMutex("Vostrel", true);
    if (mutex.lastError != 0)
        PrevInstance = true;
    Platform().ReleaseMutex(mutex.handle);
}
