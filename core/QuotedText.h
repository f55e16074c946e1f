// A text of the user's quoted in a message: «…», its control characters written as escapes.
#pragma once

#include <string>
#include <string_view>

// «price 1.20\r\n»: a line end, a tab or another control character would otherwise break the
// message's line or hide in it.
std::string QuotedText(std::string_view text);
