// The program's connection to the window system (a QApplication): main() makes it first,
// before any window, and runs its message loop.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace zv::vcl {

class WindowSystem {
public:
    // argc must outlive the object (main's own argc does).
    WindowSystem(int& argc, char** argv, const std::string& name);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // Whether the loop ends when the last visible window closes.
    void setQuitOnLastWindowClosed(bool on);
    // Runs the message loop until quit; its exit code.
    int run();
    static void quit();

private:
    std::unique_ptr<QApplication> app_;
};

} // namespace zv::vcl
