#pragma once

// Makes the dials and switches known to assistive technology and automation:
// a dial as a dial with its caption, its value as shown and the actions that
// turn it; a switch as a check box that toggles. Installing again
// does nothing.
void installAccessibleControls();
