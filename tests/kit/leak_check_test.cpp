// The leak check at the end of every test program (tests/support/sanitizer_options.cpp)
// survives a thread's TLS block of a dlopen'd library that begins 16 bytes into a page,
// as libjpeg's block on the main thread of these tests did now and then, and still
// finds what leaks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_LEAK_CHECK 1
#endif
#endif
#ifdef ZV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#ifdef ZV_LEAK_CHECK
// Whether the options leave the leak check on (it is on unless turned off; the leak
// sanitizer's own options are read after the address sanitizer's).
bool leakCheckOn() {
    bool on = true;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS"}) {
        const char* options = std::getenv(name);
        if (!options) continue;
        const std::string text = options;
        const auto at = text.rfind("detect_leaks=");
        if (at == std::string::npos) continue;
        const char value = text[at + 13];
        on = !(value == '0' || value == 'f' || value == 'n');
    }
    return on;
}

// Heap blocks the steering takes and keeps (reachable, so no leak).
void* gTaken[4096];
// The one block the child leaks where asked to.
int* volatile gDropped;

// In a child of its own: the library's block of this thread made to begin 16 bytes
// into a page, then the leak check; ends with 0 where the check came through whole.
[[noreturn]] void checkWithTheBlockAtPageOffset16(bool leakOne) {
    void* lib = dlopen(ZV_TLS_BLOCK_LIB, RTLD_NOW);
    if (!lib) {
        std::fprintf(stderr, "%s\n", dlerror());
        std::_Exit(2);
    }
    auto value = reinterpret_cast<long* (*)()>(dlsym(lib, "zvTlsValueOfThisThread"));
    // The allocator hands out the blocks of one size in address order: take blocks of the
    // TLS block's size until the next one begins 16 bytes into a page.
    int n = 0;
    gTaken[n++] = std::malloc(sizeof(long));
    gTaken[n++] = std::malloc(sizeof(long));
    const auto step = reinterpret_cast<std::intptr_t>(gTaken[1]) - reinterpret_cast<std::intptr_t>(gTaken[0]);
    while (n < 4096 && (reinterpret_cast<std::uintptr_t>(gTaken[n - 1]) + step) % 4096 != 16)
        gTaken[n++] = std::malloc(sizeof(long));
    long* block = value(); // the loader allocates this thread's block here
    if (reinterpret_cast<std::uintptr_t>(block) % 4096 != 16) {
        std::fprintf(stderr, "the block lies at %p, not 16 bytes into a page\n", static_cast<void*>(block));
        std::_Exit(3);
    }
    *block = 1;
    if (leakOne) {
        gDropped = new int[7];
        gDropped = nullptr;
    }
    __lsan_do_leak_check(); // ends the child with the check's exit code on a leak or its own failure
    std::_Exit(0);
}
#endif

} // namespace

TEST(LeakCheck, ATlsBlockSixteenBytesIntoAPageLeavesTheCheckWholeAndALeakIsStillFound) {
#ifndef ZV_LEAK_CHECK
    GTEST_SKIP() << "the leak check runs in builds with the address sanitizer only";
#else
    if (!leakCheckOn()) GTEST_SKIP() << "the options turn the leak check off";
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // A fresh process: a forked copy of this one would lack the other threads' stacks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkWithTheBlockAtPageOffset16(false), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(checkWithTheBlockAtPageOffset16(true), [](int s) { return WIFEXITED(s) && WEXITSTATUS(s) != 0; },
                "Direct leak of 28 byte");
    GTEST_FLAG_SET(death_test_style, style);
#endif
}
