#pragma once

// Shows the wait (hourglass) cursor over the whole application for as long as the object lives.
// Objects may nest; the cursor in force before is back when the last one ends.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
