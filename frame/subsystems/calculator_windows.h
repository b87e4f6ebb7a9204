#pragma once
// What the frame asks of the financial calculators and analyses.

class CalculatorWindows {
public:
    virtual ~CalculatorWindows() = default;
    // Made at start-up by WinMain: the calculators' transfer window.
    virtual void CreateTransfer() = 0;
    virtual void ShowInterestAdjusted() = 0;
    // page '7' income calculator, '8' retirement calculator.
    virtual void ShowIncomeCalculator(char page) = 0;
    virtual void ShowReturnOfPremium() = 0;
};
