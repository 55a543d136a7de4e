#pragma once

// The program's start-up module.
namespace mMain {

// Opens the bench window, modeless and without an owner, and returns; the event loop then runs the program
// until the window is closed. Closing the window deletes it, and with it the last window the program has.
// Throws strip::Failure only when the window cannot be made at all (its strip offers no late-bound entry).
void Main();

// Gives the application its name, display name, window icon and desktop file name (the launcher entry
// desktop/mervane.desktop, which desktop shells match the windows to). Called by main() before Main().
void describeApplication();

} // namespace mMain
