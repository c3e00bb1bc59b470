// The described windows of the window harnesses: the player's context with
// the desktop left out, and every action a window offers, run in turn.
#pragma once

#include "engine/DescriptionEngine.h"
#include "engine/DescribedWindow.h"
#include "engine/EngineContext.h"

#include <string>

namespace lectern::fuzz {

// The player's registrations with the desktop left out: windows are built but
// never shown, sounds looked for but never played, nothing asked of the user.
EngineContext& HeadlessPlayerContext();

// Every control clicked and given Enter and Space, every menu item chosen,
// every hot key pressed (each only while an earlier action has not taken it
// away).
void RunEveryAction(DescriptionEngine& engine, DescribedWindow& window);

// What the actions left to be deleted later goes now.
void DeleteLeftovers();

// A dialog built from the description file of the course in use, every action
// of it run, and the dialog and its leftovers gone.
void RunDialogDescription(const std::string& description);

}  // namespace lectern::fuzz
