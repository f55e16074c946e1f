// The Win32 numbers behind the toolkit's meanings.
#include "platform/win32/Meanings.h"

ConnectionState ConnectionStateOf(DWORD flags) {
    ConnectionState state;
    state.modem = (flags & INTERNET_CONNECTION_MODEM) != 0;
    state.lan = (flags & INTERNET_CONNECTION_LAN) != 0;
    state.proxy = (flags & INTERNET_CONNECTION_PROXY) != 0;
    return state;
}

UINT MessageBoxFlags(TMsgBoxKind kind) {
    switch (kind) {
        case TMsgBoxKind::Question:
            return MB_YESNO | MB_ICONQUESTION;
        case TMsgBoxKind::Error:
            break;
    }
    return MB_OK | MB_ICONSTOP;
}

// A box that could not be shown (0) gives no Yes: nothing that asked is done.
TMsgBoxAnswer MessageBoxAnswer(int button) {
    switch (button) {
        case IDYES:
            return TMsgBoxAnswer::Yes;
        case IDNO:
            return TMsgBoxAnswer::No;
        default:
            return TMsgBoxAnswer::Ok;
    }
}
