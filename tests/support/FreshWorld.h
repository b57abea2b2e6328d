#pragma once
// Every test runs in a fresh engine: its own world, clock, input, UI, scene loading and physics,
// created before the test's SetUp and destroyed after its TearDown (TestMain.cpp installs this for
// the whole suite). A test that needs a clean world part-way through, or that must see its scene
// destroyed before it closes the store, asks for it here.
namespace dravenna::testing {

// Destroys the running engine (scene first) and starts a new, empty one.
void FreshWorld();
// Destroys the running engine now, so objects run their OnDestroy before the test goes on
// (closing the store, removing files). The next FreshWorld or test starts a new one.
void EndWorld();

}  // namespace dravenna::testing
