#pragma once

namespace modPriority {

// Raises the program to high priority, so polls keep their pace on a busy computer.
void SetPriority();

} // namespace modPriority
