#pragma once

/// The two procedures of the ribbon button. Neither lets an exception out.
class CElementsProc {
public:
    /// Not 0 when a document is open and allows its content to be copied.
    static int OnButtonEnableProc();
    /// Asks for the target, converts the open document, and tells the user how that ended.
    static void OnButtonExecuteProc();
};
