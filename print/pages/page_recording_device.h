#pragma once
// A paint device at the printer's resolution whose paint engine appends every
// drawing call to a RecordedPage, so any QPainter code (a grid's cell painter,
// the recorder's own text) draws onto a page unchanged.

#include <QPaintDevice>

#include <memory>

#include "print/pages/recorded_page.h"

class PageRecordingEngine;

class PageRecordingDevice : public QPaintDevice {
public:
    // width and height: the physical page in printer pixels.
    PageRecordingDevice(int width, int height, int dpiX, int dpiY);
    ~PageRecordingDevice() override;
    PageRecordingDevice(const PageRecordingDevice&) = delete;
    PageRecordingDevice& operator=(const PageRecordingDevice&) = delete;

    QPaintEngine* paintEngine() const override;

    const RecordedPage& Page() const { return page_; }
    // Hands over the page recorded so far; the device starts a blank one.
    RecordedPage TakePage();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    RecordedPage page_;
    std::unique_ptr<PageRecordingEngine> engine_;
};
