#pragma once
// The printing layer's exceptions. EPrinter comes from the printer itself (none
// installed, a job that will not start); EPagePrinter is a refusal of the page
// recorder, with the text the user sees; ECancelPrinting stops a print run when
// the user presses Cancel.

#include <stdexcept>
#include <string>

class EPrinter : public std::runtime_error {
public:
    explicit EPrinter(const std::string& text) : std::runtime_error(text) {}
};

class EPagePrinter : public EPrinter {
public:
    explicit EPagePrinter(const std::string& text) : EPrinter(text) {}
};

class ECancelPrinting : public EPagePrinter {
public:
    ECancelPrinting() : EPagePrinter("Printing Cancelled") {}
};
