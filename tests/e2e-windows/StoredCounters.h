// A program key as a machine where the program ran before holds it, written in one go.
#pragma once

namespace e2e {

// The four values of the program key, the times in days; other values of the key are removed.
void WriteProgramKey(bool card, double inetTime, double cardAllTime, double cardNowTime);

}  // namespace e2e
