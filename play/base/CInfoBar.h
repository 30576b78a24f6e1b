// CInfoBar: the bar of elapsed time, a move icon with the move count, and a
// progress fill (0 to 100) at the top of a play scene; the level screen and the
// picture picker show a picture's records in it.
//
// Built from the frames "timebar1"/"timebar2" (back and fill), "info_steps.png"
// and the font "font.ttf"; a missing frame or font leaves that part out and the
// bar still works. Main thread only.
#pragma once

#include <string>

#include "ui/CProgressBar.h"

class CTTFLabel;

class CInfoBar : public CProgressBar {
public:
    // A new bar showing 00:00:00, 0 moves and progress 0; autoreleased (the
    // caller adds it as a child). Never null.
    static CInfoBar* Create();
    CInfoBar();

    // The time label shows the seconds as Help::HHMMSS in its long form
    // (3725 gives " 1:02:05").
    void SetTime(int seconds);
    // The time label's text ("" without a font).
    std::string GetTimeString() const;
    // The move count and its label.
    void SetSteps(int steps);
    int GetSteps() const { return m_steps; }
    // The progress fill (clamped to 0..100).
    void SetProgress(int percent) { SetVal(percent); }
    int GetProgress() const { return GetVal(); }

    CTTFLabel* GetTimeLabel() const { return m_time; }
    CTTFLabel* GetStepsLabel() const { return m_stepsLabel; }

private:
    int m_steps = 0;
    CTTFLabel* m_time = nullptr;        // a child
    CTTFLabel* m_stepsLabel = nullptr;  // a child
};
