#pragma once

// This program's own malloc family: each call is handed to the C library, and
// the calls made on a thread while it holds a HeapCallCounter are counted.
class HeapCallCounter
{
public:
    HeapCallCounter();
    ~HeapCallCounter();

    HeapCallCounter (const HeapCallCounter&) = delete;
    HeapCallCounter& operator= (const HeapCallCounter&) = delete;

    // Calls counted on every thread since the program started.
    static long total();
};
