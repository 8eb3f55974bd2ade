#pragma once

namespace halvo {

/// Makes a request to end the process cancel the conversion, which then removes its temporary files; a second request
/// ends it at once. A closed pipe and a file size limit become plain write errors.
void CatchSignals();

bool IsInterrupted();

/// Ends the process by the signal that was caught, if one was.
void PassOnSignal();

} // namespace halvo
