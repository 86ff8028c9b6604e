#pragma once

#include <QString>

// What the search keeps for the run of the program: the term searched last, which is
// also what the next search prompt offers and what find-next looks for.
struct SearchState {
    QString searchTerm;
};
