// libFuzzer entry: move requests with arbitrary pile and card ids, and resumed state texts.
#include "tests/fuzz/request_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PJ::Fuzz::Run(data, size);
    return 0;
}
