// A program key as a machine where the program ran before holds it, written in one go.
#include "tests/e2e-windows/StoredCounters.h"

#include "tests/e2e-windows/Registry.h"

namespace e2e {

void WriteProgramKey(bool card, double inetTime, double cardAllTime, double cardNowTime) {
    DeleteKeyTree(kProgramKey);
    WriteValue(kProgramKey, L"Card", RegValue::Dword(card ? 1 : 0));
    WriteValue(kProgramKey, L"InetTime", RegValue::Time(inetTime));
    WriteValue(kProgramKey, L"CardAllTime", RegValue::Time(cardAllTime));
    WriteValue(kProgramKey, L"CardNowTime", RegValue::Time(cardNowTime));
}

}  // namespace e2e
