/*
 * Keeps script commands in one table in order of registration. Add appends an entry and hands back
 * a Registration whose id removes exactly that entry on destruction, so an older command of the
 * same name becomes reachable again.
 */
#include "platform/UiScriptCommands.h"

#include <algorithm>
#include <set>

namespace velvane::UiScriptCommands {
namespace {

struct Entry {
    unsigned id;
    std::string name;
    UiScriptCommand command;
};

std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
}

// Starts at 1 because an id of 0 marks a Registration that holds nothing.
unsigned nextId = 1;

}  // namespace

Registration& Registration::operator=(Registration&& o) noexcept {
    if (this != &o) {
        this->~Registration();
        id = o.id;
        o.id = 0;
    }
    return *this;
}

Registration::~Registration() {
    if (id) std::erase_if(Table(), [this](const Entry& e) { return e.id == id; });
    id = 0;
}

Registration Add(std::string name, UiScriptCommand command) {
    const unsigned id = nextId++;
    Table().push_back({id, std::move(name), std::move(command)});
    return Registration(id);
}

const UiScriptCommand* Find(std::string_view name) {
    // Searched from the back so the newest name wins. The returned pointer leads into the table,
    // so don't keep it across an Add or a removal.
    const auto& t = Table();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->name == name) return &it->command;
    return nullptr;
}

std::vector<std::string> Names() {
    std::set<std::string> names;
    for (const Entry& e : Table()) names.insert(e.name);
    return {names.begin(), names.end()};
}

}  // namespace velvane::UiScriptCommands
