#pragma once
// What the frame asks of printing and document output.

class PrintingServices {
public:
    virtual ~PrintingServices() = default;
    // The "PDF Options Form", modal.
    virtual void ShowPdfOptions() = 0;
};
