// The system's save dialog as the program asks for it: a title, a suggested file name and the
// types of file to choose from; the user's choice back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One type that the dialog offers: its name for the user ("Таблица CSV") and the extension that
// a name typed without one gets ("csv").
struct SaveFileType {
    std::string name;
    std::string extension;
};

struct SaveDialogRequest {
    std::string title;
    std::string suggestedName;
    // The first is chosen when the dialog opens.
    std::vector<SaveFileType> types;
};

struct SaveDialogChoice {
    std::string path;
    // The index in the request's types of the type chosen when the user saved.
    std::size_t type = 0;
};
