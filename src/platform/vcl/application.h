// The program's application object over QApplication: main() makes it first, before any
// window; it owns the connection to the window system and runs the message loop.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace zv::vcl {

class TApplication {
public:
    // argc must outlive the object (main's own argc does).
    TApplication(int& argc, char** argv, const std::string& name);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Whether the loop ends when the last visible window closes.
    void SetQuitOnLastWindowClosed(bool on);
    // Runs the message loop until Quit; its exit code.
    int Run();
    static void Quit();

private:
    std::unique_ptr<QApplication> app_;
};

} // namespace zv::vcl
