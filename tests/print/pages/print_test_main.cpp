// The print tests need a GUI application (fonts, the progress window) on the
// offscreen platform, and point libcups at the private test scheduler before
// anything asks for a printer.

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("CUPS_SERVER")) {
        const char* folder = std::getenv("VELLOMARK_TEST_PRINTER");
        std::ifstream server(std::string(folder ? folder : "/tmp/vellomark-test-printer") + "/server");
        std::string address;
        if (server >> address) setenv("CUPS_SERVER", address.c_str(), 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
