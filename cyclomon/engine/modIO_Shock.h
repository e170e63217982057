#pragma once

#include <cstdint>

// The Lansmont drop tester on serial instance 1: three-byte commands, every command recorded
// in the communication log $$ShockCommLog.txt of the data root.
namespace modIO {

// Opens instance 1 on the table's port (text, 9600,N,8,1, input length 0), buffer cleared.
// Nothing in demo mode; a port that will not open reaches the caller.
void OpenShockComPort(int16_t &port);
// Closes instance 1 when it is open; nothing in demo mode.
void CloseShockComPort(int16_t &port);
// Sends one command (0 raise the table, any other value drop it) and waits for its replies
// while the program's other events run, up to 30 s a reply. succeeded is True when the table
// answered as it should; it is not touched when the log cannot be opened.
void LansmontDropTester(int16_t &command, bool &succeeded);

} // namespace modIO
