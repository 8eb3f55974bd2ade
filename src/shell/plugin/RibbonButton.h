#pragma once

/// Adds the button that starts a conversion, unless the host's ribbon lacks the place for it.
void CreateRibbonButton();
