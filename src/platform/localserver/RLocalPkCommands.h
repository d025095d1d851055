// The pace of the PKs the embedded server simulates.
#pragma once

struct RLocalPk
{
    // The times of the world's invitation answers and fight script are
    // multiplied by this (1.0: as written; tests shorten it).
    static double timeScale;
};
