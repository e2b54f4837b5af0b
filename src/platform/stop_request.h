#pragma once
// A request from outside (SIGTERM, SIGHUP, SIGINT sent by another process) to end the
// program. The front-end's signal handler sets it; waits that read no keys (a pause, a
// printer that is busy) look at it so the program ends promptly instead of when they run
// out.

namespace lokr {

void RequestStop();  // safe in a signal handler
bool StopRequested();
void ClearStopRequest();

}  // namespace lokr
