#pragma once

// Shows the busy cursor for the lifetime of the object, so every way out of
// a command, a failure included, restores the default shape.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
