#pragma once

namespace engine {
class EmbeddedCloud;
}

// The embedded cloud of a desktop run starts without designer data. Before the game starts, the
// shipped documents (assets/LocalDeveloperDatabase) are written under "Developer/<name>" where the
// store has none or holds a different copy, so the connected start-up finds the eight documents
// the game ships with. Documents the store already holds as shipped are left alone.
class DeveloperDataSeeder {
public:
    // Answers how many documents were written. A shipped document that is missing or not JSON is
    // logged and skipped; so is a write the store refuses.
    static int SeedDeveloperData(engine::EmbeddedCloud& cloud);
};
