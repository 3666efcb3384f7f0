#pragma once

// What a printed or exported report holds, as a teacher chooses it.
//   Worksheet: the problem only, the prices and blank tableaux (the grid with its heads' names
//              and no numbers) for the staircase start and blankSteps steps after it, for
//              students to solve on paper; no solution, no total.
//   Answer:    the prices, the solution drawing, the chosen pairs and the total, without steps.
//   Full:      everything: the answer, then the steps of the method from firstStep to lastStep
//              (1-based, lastStep 0 for the last one). The default, the report as it always was.
struct ReportHandout {
    enum class Kind { Worksheet, Answer, Full };
    // The largest number of blank steps after the start a worksheet offers.
    static constexpr int MAX_BLANK_STEPS = 60;

    Kind kind = Kind::Full;
    int blankSteps = 3;
    int firstStep = 1;
    int lastStep = 0;

    bool operator==(const ReportHandout&) const = default;
};
