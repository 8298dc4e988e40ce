/*
 * Holds the two fixed lists of first names, handed out by reference to shared constant data.
 */
#include "data/ListUtilities.h"

const std::vector<std::string>& ListUtilities::MaleNames() {
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // but cannot change the list.
    static const std::vector<std::string> names = {
        "Bram",  "Caspian", "Dorian", "Emrys",  "Fenwick", "Gideon", "Hollis", "Ivo",
        "Jasper", "Kenrick", "Lorcan", "Matthis", "Nevin",   "Osric",  "Pavel"};
    return names;
}

const std::vector<std::string>& ListUtilities::FemaleNames() {
    static const std::vector<std::string> names = {
        "Aveline", "Brisa",  "Calla",  "Delphine", "Elodie", "Fenna", "Greta", "Hester",
        "Isolde",  "Junie",  "Kestra", "Liora",    "Marisol", "Nerys", "Odalys"};
    return names;
}
