#pragma once
// Test helper: switches the process (C and C++ locale) to an installed locale whose decimal
// separator is ",", and back when it goes out of scope. `active` is false when none is installed.
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace velvane {

// A locale whose decimal separator is ","; restores the previous one.
class CommaLocale {
public:
    CommaLocale() {
        saved = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                try {
                    previousGlobal = std::locale::global(std::locale(name));
                    active = true;
                } catch (const std::runtime_error&) {
                }
                if (active) return;
            }
        }
        std::setlocale(LC_ALL, saved.c_str());
    }
    ~CommaLocale() {
        if (!active) return;
        std::locale::global(previousGlobal);
        std::setlocale(LC_ALL, saved.c_str());
    }
    bool active = false;

private:
    std::string saved;
    std::locale previousGlobal;
};

}  // namespace velvane
